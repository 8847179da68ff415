#include "qa/StarRankingTableViewCell.h"

#include "core/model/StarRankingModel.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "shared/CountText.h"

namespace {
constexpr int iconSize = 100;
constexpr int textLeft = 15 + iconSize + 12;

void emptyWhenAbsent(RecordValue& value)
{
    if (value.isEmpty())
        value = QString();
}
}

StarRankingTableViewCell::StarRankingTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent)
{
    setObjectName("StarRankingTableViewCell");
    setSelectionStyle(SelectionStyle::None);
    icon_ = new QLabel(this);
    icon_->setObjectName("iconImage");
    icon_->setGeometry(15, 15, iconSize, iconSize);
    icon_->setScaledContents(true);
    Look::clipCorners(icon_, 3);
    name_ = Look::label(this, "nameLabel", QRectF(textLeft, 18, 0, 20), Look::darkGrey, 16);
    description_ = Look::label(this, "personDescriptionLabel", QRectF(textLeft, 44, 0, 40), Look::slate, 12,
                               Qt::AlignLeft | Qt::AlignTop);
    description_->setWordWrap(true);
    counts_ = Look::label(this, "bottomNumberLabel", QRectF(textLeft, 92, 0, 18), Look::darkGrey, 12);
    for (QLabel* label : {name_, description_, counts_})
        label->setTextFormat(Qt::PlainText);
    setBackgroundColor(Qt::white);
}

void StarRankingTableViewCell::setStar(StarRankingModel& model)
{
    ImageLoader::shared().setImage(icon_, model.portrait_uri.text(), ImageAssets::named("noVideoData"));
    name_->setText(model.user_name.text());
    emptyWhenAbsent(model.answer_authentic);
    emptyWhenAbsent(model.user_note);
    description_->setText(model.answer_authentic.text() + model.user_note.text());
    descriptionText_ = description_->text();
    fitDescription();
    counts_->setText(QStringLiteral("回答：%1  围观：%2")
                         .arg(CountText::shortForm(model.answer_total), CountText::shortForm(model.play_total)));
}

void StarRankingTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    fitDescription();
}

// The texts take the row's width; a description longer than its two lines ends in "…" rather
// than being cut through a line. A row filled before it is shown has its width already.
void StarRankingTableViewCell::fitDescription()
{
    for (QLabel* label : {name_, description_, counts_})
        label->resize(qMax(0, width() - textLeft - 15), label->height());
    description_->setText(SharedHelpers::cappedText(descriptionText_, description_->font(), description_->width(),
                                                    description_->height()));
}

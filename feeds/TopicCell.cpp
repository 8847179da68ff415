/*
 * Fills and lays out one topic card: a picture over the whole cell with a title and a line of
 * counts on top of it. The widgets come from the generated Ui::TopicCell, the constructor sets
 * their fonts and colours, and resizeEvent() places them.
 */
#include "feeds/TopicCell.h"

#include "core/model/TopicModel.h"
#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "ui_TopicCell.h"

TopicCell::TopicCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent), ui_(new Ui::TopicCell)
{
    ui_->setupUi(this);
    setObjectName("activity");
    setSelectionStyle(SelectionStyle::None);
    QFont title = Look::systemFont(20);
    title.setBold(true);
    ui_->titleLabel->setFont(title);
    Look::setTextColor(ui_->titleLabel, Qt::white);
    ui_->peopleAndWorksLabel->setFont(Look::systemFont(13));
    Look::setTextColor(ui_->peopleAndWorksLabel, Qt::white);
}

// Defined here because the header only forward-declares Ui::TopicCell, and unique_ptr needs the
// full type to delete it.
TopicCell::~TopicCell() = default;

QLabel* TopicCell::activityImage() const
{
    return ui_->activityImage;
}

QLabel* TopicCell::titleLabel() const
{
    return ui_->titleLabel;
}

QLabel* TopicCell::peopleAndWorksLabel() const
{
    return ui_->peopleAndWorksLabel;
}

// Exactly 100000 is still shown as received; 123456 becomes "12.3万".
QString TopicCell::countText(const RecordValue& count)
{
    if (count.integerValue() > 100000)
        return QString::asprintf("%.1f万", count.doubleValue() / 10000);
    return count.text();
}

void TopicCell::setValueForSelfCell(const TopicModel& topic)
{
    ImageLoader::shared().setImage(ui_->activityImage, topic.icon_uri.text(), ImageAssets::named("banner.png"));
    ui_->titleLabel->setText(topic.activity_note.text());
    ui_->peopleAndWorksLabel->setText(
        QStringLiteral("人数: %1   作品: %2").arg(countText(topic.player_count), countText(topic.video_count)));
}

// The texts hang from the bottom edge: at height 200 the title spans 135 to 163 and the counts 167
// to 185.
void TopicCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    ui_->activityImage->setGeometry(rect());
    ui_->titleLabel->setGeometry(15, h - 65, w - 30, 28);
    ui_->peopleAndWorksLabel->setGeometry(15, h - 33, w - 30, 18);
}

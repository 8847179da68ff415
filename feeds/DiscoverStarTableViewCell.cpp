/*
 * Fills a ranking row in which the onlooker count, the questions badge and the note are placed in
 * code, because their place or width depends on the user and on the row's width. setValueForCell
 * decides all of this afresh for each user. resizeEvent repeats the part that is measured from the
 * follow button, and cuts the note again from the full text kept in note_.
 */
#include "feeds/DiscoverStarTableViewCell.h"

#include "core/model/ListedUserModel.h"
#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/TextWrap.h"
#include "ui_DiscoverStarTableViewCell.h"

DiscoverStarTableViewCell::DiscoverStarTableViewCell(const QString& identifier, QWidget* parent)
    : RankingTableViewCell(identifier, parent), ui_(new Ui::DiscoverStarTableViewCell)
{
    ui_->setupUi(this);
    setObjectName("discoverVip");
    adopt({ui_->numLabel, ui_->headImage, ui_->nameLabel, ui_->sexImage, ui_->vipBadge, ui_->hotLabel,
           ui_->followButton},
          Look::darkGrey);
    Look::setTextColor(ui_->descLabel, Look::slate);
    ui_->descLabel->setFont(Look::systemFont(12));
    ui_->onlookersLabel->setFont(Look::systemFont(12));
    Look::setTextColor(ui_->onlookersLabel, Look::slate);
    ui_->questionsBadge->setPixmap(ImageAssets::svg(QStringLiteral("biaoqian-wenda.svg"), ui_->questionsBadge->size()));
    ui_->questionsBadge->hide();
}

DiscoverStarTableViewCell::~DiscoverStarTableViewCell() = default;

void DiscoverStarTableViewCell::setValueForCell(qint64 position, const ListedUserModel& user)
{
    // Both widgets are set either way, since a reused row may still show them for the user before.
    const bool answers = user.answersQuestions();
    ui_->questionsBadge->setVisible(answers);
    ui_->onlookersLabel->setVisible(answers);
    if (answers)
        ui_->onlookersLabel->setText(QStringLiteral("围观：") + user.play_count.text());
    placeOnlookers();
    // On a 375-wide screen the limit is 136 with the badge and 180 without it.
    const float limit = float(DeviceProfile::screenSize().width() - (answers ? 239 : 195));
    fillCommon(position, user, limit);
    // isHidden() tells the badge's own state even while the row itself is not on screen yet, where
    // isVisible() would be false.
    const QLabel* before = ui_->vipBadge->isHidden() ? ui_->sexImage : ui_->vipBadge;
    ui_->questionsBadge->move(before->x() + before->width() + 4, ui_->questionsBadge->y());
    note_ = user.user_note.text();
    fitNote();
    ui_->hotLabel->setText(countText(QStringLiteral("粉丝："), user.fans_count));
}

void DiscoverStarTableViewCell::resizeEvent(QResizeEvent* event)
{
    // The base goes first, as both calls below measure from the follow button.
    RankingTableViewCell::resizeEvent(event);
    placeOnlookers();
    fitNote();
}

// A note longer than its line ends in "…", as a phone's labels do, rather than in half a character,
// and ends before the follow button (which keeps to the row's right edge), so the "…" shows.
void DiscoverStarTableViewCell::fitNote()
{
    QLabel* label = ui_->descLabel;
    // With the button at 300 and the label at 70, the note gets 300 - 8 - 70 = 222; qMax keeps a
    // very narrow row from giving a negative width.
    label->resize(qMax(0, ui_->followButton->x() - noteGap - label->x()), label->height());
    label->setText(TextWrap::elided(label->fontMetrics(), note_, label->width()));
}

void DiscoverStarTableViewCell::placeOnlookers()
{
    QLabel* label = ui_->onlookersLabel;
    const QWidget* button = ui_->followButton;
    const int textWidth = label->fontMetrics().horizontalAdvance(label->text()) + 2;
    const int right = button->x() + button->width();
    label->setGeometry(right - textWidth, label->y(), textWidth, label->height());
}

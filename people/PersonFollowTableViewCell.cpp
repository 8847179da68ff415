/*
 * Shows one user in a people list and passes taps on the follow button to the host. The
 * constructor builds the widgets once, setRecord fills them for a record, and resizeEvent gives
 * the button, arrow and name the places that depend on the cell's width. The full name is kept in
 * nameText_, so it can be cut anew at each width.
 */
#include "people/PersonFollowTableViewCell.h"

#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "people/PersonFollowTableViewCellDelegate.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TextWrap.h"

PersonFollowTableViewCell::PersonFollowTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent)
{
    setObjectName("PersonFollowTableViewCell");
    avatar_ = Look::picture(this, "homePageHeaderImageView", QRect(10, 10, 40, 40));
    Look::clipCorners(avatar_, 20);
    badge_ = Look::picture(this, "homePageSmallVimgView", QRect(38, 38, 12, 12));
    badge_->setPixmap(ImageAssets::svg("1.5vipxiao.svg", QSize(12, 12)));
    name_ = Look::label(this, "homePageNameLabel", QRectF(60, 20, 0, 20), Look::ink, 14);
    // A name that holds markup shows as typed instead of being read as rich text.
    name_->setTextFormat(Qt::PlainText);
    button_ = new LoadingButton(this);
    button_->setObjectName("homePageAttentionBtn");
    button_->setFont(Look::systemFont(13));
    connect(button_, &QPushButton::clicked, this, &PersonFollowTableViewCell::followTapped);
    arrow_ = Look::picture(this, "enterImgView", QRect(0, 23, 8, 14));
    arrow_->setPixmap(ImageAssets::svg("1.5vxiayiyeda.svg", QSize(8, 14)));
    arrow_->hide();
}

bool PersonFollowTableViewCell::isOwnRow(const UserInfoModel& record) const
{
    return record.user_id.text() == Session::shared().sessionModel().user_id.text();
}

void PersonFollowTableViewCell::setRecord(const UserInfoModel& record, int row)
{
    badge_->setHidden(!record.isStar());
    button_->setHidden(isOwnRow(record));
    ImageLoader::shared().setImage(avatar_, record.portrait_uri.text(), ImageAssets::named("avatar_default"));
    setName(record.user_name.text());
    const bool followed = record.isFollowed();
    button_->setText(followed ? QStringLiteral("已关注") : QStringLiteral("+关注"));
    Look::setPanel(button_, followed ? Look::pageGrey : Look::blue, 4);
    Look::setTextColor(button_, followed ? followedTitleColor() : QColor(Qt::white));
    // Row 3 gets tag 1003; taking tagBase off gives the row back.
    button_->setProperty("tag", row + tagBase);
}

void PersonFollowTableViewCell::followTapped()
{
    if (!delegate_)
        return;
    const int status = NetworkState::shared().networkStatus();
    // A subclass whose checksNetwork() returns false lets the tap through at any status.
    if (checksNetwork() && (status == 0 || status == 1))
        return Toast::show(QStringLiteral("网络不给力，请稍后再试"));
    delegate_->followButtonTapped(button_);
}

void PersonFollowTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    const int w = width();
    button_->setGeometry(w - 80, 15, 65, 30);
    arrow_->move(w - 23, arrow_->y());
    // At width 375 the name runs from 60 to 285 and the button from 295 to 360. Below 150 the
    // width stops at 0.
    name_->setGeometry(60, 20, qMax(0, w - 150), 20);
    // Comes after setGeometry, because the cut is measured against the label's new width.
    setName(nameText_);
}

void PersonFollowTableViewCell::setName(const QString& name)
{
    nameText_ = name;
    name_->setText(TextWrap::elided(name_->fontMetrics(), name, name_->width()));
}

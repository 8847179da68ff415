/*
 * Fills one row of the user search and keeps the follow button at the right edge. The button is
 * not connected to anything here: likeBtn hands it out, and its tag property tells which row it
 * stands for.
 */
#include "feeds/UserSearchTableViewCell.h"

#include "core/model/ListedUserModel.h"
#include "core/session/Session.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "ui_UserSearchTableViewCell.h"

UserSearchTableViewCell::UserSearchTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent), ui_(new Ui::UserSearchTableViewCell)
{
    ui_->setupUi(this);
    setObjectName("personCell");
    Look::clipCorners(ui_->headImage, 20);
    ui_->vipImage->setPixmap(ImageAssets::svg(QStringLiteral("1.5vipxiao.svg"), QSize(12, 12)));
    ui_->nameLabel->setFont(Look::systemFont(14));
    Look::setTextColor(ui_->nameLabel, Look::darkGrey);
}

UserSearchTableViewCell::~UserSearchTableViewCell() = default;

LoadingButton* UserSearchTableViewCell::likeBtn() const
{
    return ui_->likeBtn;
}

QLabel* UserSearchTableViewCell::nameLabel() const
{
    return ui_->nameLabel;
}

QLabel* UserSearchTableViewCell::vipImage() const
{
    return ui_->vipImage;
}

// The tag is the row plus 100, so row 3 gives 103 and a reader of the tag has to subtract 100.
void UserSearchTableViewCell::setValueForPersonTableViewCell(const ListedUserModel& user, int row)
{
    ui_->vipImage->setVisible(user.isStar());
    ImageLoader::shared().setImage(ui_->headImage, user.portrait_uri.text(),
                                   ImageAssets::named(QStringLiteral("avatar_default")));
    ui_->nameLabel->setText(user.user_name.text());
    // Hidden in the signed-in user's own row, and set either way so that a reused cell does not
    // keep the earlier state.
    ui_->likeBtn->setVisible(Session::shared().sessionModel().user_id.text() != user.user_id.text());
    ui_->likeBtn->setProperty("tag", row + 100);
    const bool follows = user.isFollowed();
    // Leaves before the text and look are touched; the button's visibility and tag already belong
    // to the new user.
    if (!follows && !user.isUnfollowed())
        return;
    ui_->likeBtn->setText(follows ? QStringLiteral("已关注") : QStringLiteral("+关注"));
    Look::setButtonLook(ui_->likeBtn,
                        {.text = follows ? Look::darkGrey : QColor(Qt::white),
                         .background = follows ? Look::pageGrey : Look::followButtonBlue,
                         .radius = 5,
                         .pixelSize = 14});
}

// The button's x depends on the cell's width, so it is set again at each resize. In a 375 wide
// cell a button 60 wide goes to 300, which leaves 15 at the right.
void UserSearchTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    ui_->likeBtn->move(width() - ui_->likeBtn->width() - 15, ui_->likeBtn->y());
}

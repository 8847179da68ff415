/*
 * Shows one video with its uploader and turns taps into delegate calls. The constructor styles the
 * generated form and connects the taps once; setValue() then fills the row and stores its path.
 * The tap handlers read that path when the tap comes, so a cell filled again reports its new row.
 * Positions that depend on the width are worked out in resizeEvent().
 */
#include "people/UserVideoCell.h"

#include "core/model/VideoListModel.h"
#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/TextWrap.h"
#include "ui_UserVideoCell.h"

UserVideoCell::UserVideoCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent), ui_(new Ui::UserVideoCell)
{
    ui_->setupUi(this);
    setObjectName("UserVideoCell");
    setBackgroundColor(Look::offWhite);
    Look::clipCorners(ui_->iconImage, 20);
    ui_->name->setFont(Look::systemFont(15));
    Look::setTextColor(ui_->name, Look::ink);
    ui_->time->setFont(Look::systemFont(12));
    Look::setTextColor(ui_->time, Look::hintGrey);
    ui_->briefLabel->setFont(Look::systemFont(14));
    Look::setTextColor(ui_->briefLabel, Look::hintGrey);
    // Stands in the label until the first setValue() call puts a video's own note there.
    ui_->briefLabel->setText(QStringLiteral("这个人很懒，还没有写下这段视频的介绍。"));
    Look::setFill(ui_->backImage, Qt::black);
    ui_->playIcon->setPixmap(ImageAssets::svg("icon-bofang.svg", QSize(50, 50)));
    // The avatar takes its own taps, so a tap on it never reaches the head behind it.
    TapRecognizer::attach(ui_->iconImage, [this]() { enterPerson(UserVideoCellDelegate::Place::Avatar); });
    TapRecognizer::attach(ui_->headView, [this]() { enterPerson(UserVideoCellDelegate::Place::RestOfHead); });
    TapRecognizer::attach(ui_->videoView, [this]() { playVideo(); });
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
UserVideoCell::~UserVideoCell() = default;

void UserVideoCell::setValue(const VideoListModel& video, const IndexPath& path)
{
    path_ = path;
    ImageLoader::shared().setImage(ui_->iconImage, video.portrait_uri.text(), ImageAssets::named("avatar_default"));
    ui_->name->setText(video.user_name.text());
    ui_->time->setText(video.upload_time.text());
    TextWrap::show(ui_->briefLabel, video.video_note.text());
    ImageLoader::shared().setImage(ui_->videoImage, video.cover_uri.text(), ImageAssets::named("noVideoCover"));
}

void UserVideoCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    const int inner = width() - 30;
    ui_->headView->resize(width(), ui_->headView->height());
    ui_->briefLabel->resize(inner, ui_->briefLabel->height());
    // The cover keeps a 16:9 shape inside the 30 pixels left free across the row: a row 375 wide
    // gives 345 by 194, the fraction being dropped.
    ui_->videoView->resize(inner, inner * 9 / 16);
    for (QWidget* view : {static_cast<QWidget*>(ui_->backImage), static_cast<QWidget*>(ui_->videoImage)})
        view->setGeometry(ui_->videoView->rect());
    // Centring comes last, as it uses the size just given to the video view.
    ui_->playIcon->move((ui_->videoView->width() - ui_->playIcon->width()) / 2,
                        (ui_->videoView->height() - ui_->playIcon->height()) / 2);
}

void UserVideoCell::enterPerson(UserVideoCellDelegate::Place place)
{
    // The delegate is held weakly, so it is fetched anew for each tap, and a tap without one does
    // nothing.
    if (UserVideoCellDelegate* delegate = delegate_.get())
        delegate->openPersonPage(path_, place);
}

void UserVideoCell::playVideo()
{
    if (UserVideoCellDelegate* delegate = delegate_.get())
        delegate->play(path_);
}

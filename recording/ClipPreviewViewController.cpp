/*
 * Plays the clip and leads on to publishing. viewDidLoad builds the fixed parts; the player is
 * separate, made in viewWillAppear and destroyed in viewWillDisappear, so it lasts no longer than
 * the screen's time in view. nextTapped packs the clip's address with the draft and activity
 * fields into a request for the publish screen, and goBack pops.
 */
#include "recording/ClipPreviewViewController.h"

#include "core/ui/Look.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TapRecognizer.h"
#include "playback/ListPlayerView.h"
#include "recording/PaintedButton.h"
#include "recording/PublishViewController.h"

#include <QLabel>

ClipPreviewViewController::ClipPreviewViewController(QWidget* parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("clipPreview"));
    setTitle(QStringLiteral("视频预览"));
}

ClipPreviewViewController::~ClipPreviewViewController() = default;

void ClipPreviewViewController::viewDidLoad()
{
    const QSize screen = DeviceProfile::screenSize();
    setBackgroundColor(Look::pageGrey);
    buildTopArea(screen.width(), screen.height());
    buildLowerArea(screen.width(), screen.height());
    // The view may be on screen already when it loads.
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        part->show();
}

void ClipPreviewViewController::buildTopArea(int w, int h)
{
    topArea_ = new QWidget(this);
    topArea_->setObjectName(QStringLiteral("topView"));
    topArea_->setGeometry(0, 0, w, h / 2 + 50);
    Look::setBackground(topArea_, Look::white);
    bottomArea_ = new QWidget(this);
    bottomArea_->setObjectName(QStringLiteral("bottomView"));
    // The height is what the top area leaves, so the two meet without a gap: for 667 the top takes
    // 333 + 50 = 383 and this part 284.
    bottomArea_->setGeometry(0, h / 2 + 50, w, h - (h / 2 + 50));
    Look::setBackground(bottomArea_, Look::fieldLine);

    auto* back = new QWidget(topArea_);
    back->setObjectName(QStringLiteral("backControl"));
    back->setGeometry(0, 15, 70, 40);
    auto* arrow = new QLabel(back);
    arrow->setGeometry(Look::frame(QRectF(8, 10.5, 19, 19)));
    arrow->setScaledContents(true);
    Look::setPicture(arrow, QStringLiteral("1.5vfanhui.svg"));
    Look::label(back, QStringLiteral("backLabel"), QRectF(27, 10, 40, 20), Look::slate, 14)
        ->setText(QStringLiteral("返回"));
    // The whole 70 x 40 area takes the tap, not just the arrow and its label.
    TapRecognizer::attach(back, [this]() { goBack(); });

    Look::label(topArea_, QStringLiteral("titleLabel"), QRectF((w - 100) / 2.0, 20, 100, 30), Look::slate, 17,
                Qt::AlignCenter)
        ->setText(QStringLiteral("视频预览"));
    auto* next = new PaintedButton(topArea_);
    next->setObjectName(QStringLiteral("nextButton"));
    next->setGeometry(w - 70, 20, 60, 30);
    next->setText(QStringLiteral("下一步"));
    next->setFont(Look::systemFont(14));
    next->setTitleColor(Look::slate);
    connect(next, &QPushButton::clicked, this, &ClipPreviewViewController::nextTapped);

    coverImage_ = new QLabel(topArea_);
    coverImage_->setObjectName(QStringLiteral("coverImage"));
    coverImage_->setGeometry((w - 150) / 2, 70, 150, 150);
}

void ClipPreviewViewController::buildLowerArea(int w, int h)
{
    auto* lower = new QWidget(this);
    lower->setObjectName(QStringLiteral("lowerView"));
    // Starts at y = width and, being created later, lies over the other two areas where they
    // overlap: at 375 x 667 it begins at 375, 8 points inside the top area.
    lower->setGeometry(0, w, w, h - w);
    Look::setBackground(lower, Look::pageGrey);
    auto* picture = new QLabel(lower);
    picture->setObjectName(QStringLiteral("lastImage"));
    // At 375 x 667 the top is (667 - 375 - 75) / 2 + 20 = 128.5 in this view, 503.5 on the screen,
    // clear of the player, which ends at 64 + 375 = 439.
    picture->setGeometry(Look::frame(QRectF((w - 147) / 2.0, (h - w - 75) / 2.0 + 20, 147, 75)));
    picture->setScaledContents(true);
    Look::setPicture(picture, QStringLiteral("videoLastImage"));
}

void ClipPreviewViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    StatusBar::setHidden(true);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
    // Made here rather than in viewDidLoad because leaving the screen destroys it, and coming back
    // needs a new one. A player still present is reused.
    if (!player_) {
        player_ = new ListPlayerView(this);
        player_->setObjectName(QStringLiteral("player"));
        const int w = DeviceProfile::screenSize().width();
        player_->setGeometry(0, 64, w, w);
    }
    player_->setVideoUrl(videoUrl_);
    player_->show();
    // Keeps the player above the areas built at load; as it starts at 64, the back and next
    // buttons above it stay free.
    player_->raise();
}

void ClipPreviewViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    StatusBar::setHidden(false);
    if (player_)
        player_->destroyPlayer();
    // Cleared so that the next appearance builds a new player instead of using the destroyed one.
    player_ = nullptr;
}

void ClipPreviewViewController::nextTapped()
{
    Analytics::shared().event(QStringLiteral("视频录制2下一步"));
    PublishRequest request;
    request.videoUrl = videoUrl_;
    request.indexPath = indexPath_;
    request.isDraft = isDraft_;
    request.activityId = activityId_;
    request.comeFromActivityDetail = comeFromActivityDetail_;
    if (NavigationController* nav = navigationController())
        nav->pushViewController(new PublishViewController(request), true);
}

void ClipPreviewViewController::goBack()
{
    if (NavigationController* nav = navigationController())
        nav->popViewController(true);
}

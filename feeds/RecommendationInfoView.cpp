/*
 * Draws one video's details and turns clicks and taps into delegate calls. The constructor builds
 * the widgets once, at places worked out from the panel's size; fill then sets texts, pictures and
 * visibility and places the counts anew. A panel less than 100 high is rearranged into one row
 * near the end of the build. The like and follow states live in a "selected" property of their
 * buttons, which setLiked and setFollowing change together with the look. No like or follow
 * request is sent from here: the delegate does that and sets the result.
 */
#include "feeds/RecommendationInfoView.h"

#include "core/model/VideoListModel.h"
#include "core/session/Session.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/TextWrap.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <cmath>

namespace {
const QString likeImage = QStringLiteral("1.5vzan.svg");
const QString likedImage = QStringLiteral("1.5vzanxuanzhong.svg");
// Buttons, counts and description above the uploader's row need this much height.
constexpr int twoRowHeight = 100;

QPushButton* iconButton(QWidget* parent, const QString& name, const QRect& frame, const QString& image)
{
    auto* button = new LargeTouchButton(parent);
    button->setObjectName(name);
    button->setGeometry(frame);
    Look::setTransparentButton(button);
    Look::setButtonImage(button, image, ImageAssets::named(image));
    return button;
}

QLabel* icon(QWidget* parent, const QString& name, const QRect& frame, const QString& image)
{
    auto* view = new QLabel(parent);
    view->setObjectName(name);
    view->setGeometry(frame);
    view->setScaledContents(true);
    Look::setPicture(view, image);
    return view;
}
}

RecommendationInfoView::RecommendationInfoView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    setObjectName("recommendationInfoView");
    setGeometry(frame);
    Look::setPanel(this, Qt::white);
    build();
}

void RecommendationInfoView::build()
{
    const int w = width();
    const int h = height();
    doPraise_ = iconButton(this, "doPraise", {15, 10, 20, 20}, likeImage);
    connect(doPraise_, &QPushButton::clicked, this, [this]() {
        // The delegate is looked up at each click and may be null, as when none has been set; the
        // click then does nothing.
        if (auto* d = delegate())
            d->likeTapped(doPraise_);
    });
    doShare_ = iconButton(this, "doShare", {60, 10, 20, 20}, "1.5vzhuanfa.svg");
    connect(doShare_, &QPushButton::clicked, this, [this]() {
        if (auto* d = delegate())
            d->shareTapped();
    });
    auto* line = new QWidget(this);
    line->setObjectName("lineView");
    line->setGeometry(Look::frame({15, 40, w - 30.0, 0.5}));
    Look::setFill(line, Look::hairline);
    praiseIcon_ = icon(this, "praiseIcon", {15, 50, 10, 10}, "1.5vxiaozan.svg");
    praiseLabel_ = Look::label(this, "praiseLabel", {30, 50, 40, 11}, Look::slate, 11);
    praiseLabel_->setTextFormat(Qt::PlainText);
    playIcon_ = icon(this, "playIcon", {80, 50, 11, 11}, "1.5vbofangliang.svg");
    playLabel_ = Look::label(this, "playLabel", {96, 50, 100, 11}, Look::slate, 11);
    playLabel_->setTextFormat(Qt::PlainText);
    // The uploader's row is measured from the bottom, and the description takes what is left above
    // it. A panel 184 high gives headTop 134 and 53 for the description; at 131 or less nothing is
    // left and the description is hidden.
    const int headTop = h - 10 - 40;
    videoDesc_ = Look::label(this, "videoDesc", {15, 71, w - 30.0, qMax(0, headTop - 10 - 71) * 1.0}, Look::slate, 14,
                             Qt::AlignLeft | Qt::AlignTop);
    videoDesc_->setTextFormat(Qt::PlainText);
    videoDesc_->setWordWrap(true);
    videoDesc_->setVisible(headTop - 10 - 71 > 0);
    headImage_ = new ImageView(this, ImageView::ContentMode::AspectFill);
    headImage_->setObjectName("headImage");
    headImage_->setGeometry(15, headTop, 40, 40);
    headImage_->setBackgroundColor(Look::paleGrey);
    headImage_->setCornerRadius(20);
    nameLabel_ = Look::label(this, "nameLabel", {65, h - 20 - 16.0, 100, 18}, Look::darkGrey, 16);
    nameLabel_->setTextFormat(Qt::PlainText);
    attentionBtn_ = new LoadingButton(this);
    attentionBtn_->setObjectName("attentionBtn");
    attentionBtn_->setGeometry(w - 15 - 60, h - 43, 60, 26);
    attentionBtn_->setFont(Look::systemFont(14));
    connect(attentionBtn_, &QPushButton::clicked, this, [this]() {
        if (auto* d = delegate())
            d->followTapped(attentionBtn_);
    });
    // Gives the button a title and colours before the first fill.
    setFollowing(false);
    vipImage_ = icon(this, "vipImage", {45, headTop + 30, 10, 10}, "1.5vipxiao.svg");
    vipImage_->hide();
    // Has to follow the making of the last widget, as it moves and hides what was made above.
    if (h < twoRowHeight)
        layoutOneRow();
    for (QWidget* view : {static_cast<QWidget*>(headImage_), static_cast<QWidget*>(nameLabel_)})
        TapRecognizer::attach(view, [this]() {
            if (auto* d = delegate())
                d->openPersonPage();
        });
}

void RecommendationInfoView::layoutOneRow()
{
    // A panel too short for the buttons above the uploader (a 320-point screen) puts them all on
    // one row: the uploader at the left, like, share and follow at the right; counts and the
    // description have no room.
    const int w = width();
    const int h = height();
    if (auto* line = findChild<QWidget*>(QStringLiteral("lineView"), Qt::FindDirectChildrenOnly))
        line->hide();
    for (QWidget* view :
         {static_cast<QWidget*>(praiseIcon_), static_cast<QWidget*>(praiseLabel_), static_cast<QWidget*>(playIcon_),
          static_cast<QWidget*>(playLabel_), static_cast<QWidget*>(videoDesc_)})
        view->hide();
    const int avatarTop = (h - 40) / 2;
    headImage_->setGeometry(15, avatarTop, 40, 40);
    vipImage_->move(45, avatarTop + 30);
    attentionBtn_->setGeometry(w - 15 - 60, (h - 26) / 2, 60, 26);
    // Placed from the right edge inwards, each by the x of the one before, so the order matters.
    // In a panel 268 wide the follow, share and like buttons stand at 193, 158 and 123, which
    // leaves 48 for the name.
    doShare_->setGeometry(attentionBtn_->x() - 15 - 20, (h - 20) / 2, 20, 20);
    doPraise_->setGeometry(doShare_->x() - 15 - 20, (h - 20) / 2, 20, 20);
    nameLabel_->setGeometry(65, (h - 18) / 2, qMax(0, doPraise_->x() - 10 - 65), 18);
    // fill reads this to know that the name has to be cut.
    oneRow_ = true;
}

QString RecommendationInfoView::countText(const QString& count)
{
    bool number = false;
    // Text that is no number, the empty text too, is given back unchanged; "256000" becomes
    // "25.6万".
    const double value = count.toDouble(&number);
    if (!number || value <= 100000)
        return count;
    return QString::asprintf("%.1lf万", value / 10000);
}

void RecommendationInfoView::fill(const VideoListModel& item)
{
    vipImage_->setVisible(item.user_type.integerValue() >= 11);
    setLiked(item.isLiked());
    attentionBtn_->setVisible(item.user_id.text() != Session::shared().sessionModel().user_id.text());
    setFollowing(item.isFollowed());
    // A note longer than its box ends in "…" on the last line that fits.
    TextWrap::follow(videoDesc_, [note = item.video_note.text()](QLabel* label) {
        label->setText(SharedHelpers::cappedText(note, label->font(), label->width(), label->height()));
    });
    // Goes through showLikeCount because the play count's place depends on the like count's width.
    showLikeCount(countText(item.praise_count.text()));
    playLabel_->setText(countText(item.play_total.text()) + QStringLiteral(" 播放"));
    const QString name = item.user_name.text();
    // In one row the name's label gets only what the buttons leave, so the name is cut to that
    // width.
    nameLabel_->setText(oneRow_ ? TextWrap::elided(QFontMetrics(nameLabel_->font()), name, nameLabel_->width()) : name);
    ImageLoader::shared().setImage(headImage_, item.portrait_uri.text(), ImageAssets::named("noVideoCover"));
}

void RecommendationInfoView::showLikeCount(const QString& count)
{
    praiseLabel_->setText(count);
    layoutCounts();
}

// Puts the like count, play icon and play count one after the other. QRect::right() is x + width -
// 1, hence each + 1. With the like icon at 15 and a count 24 wide, the label starts at 30, the
// play icon at 64 and the play count at 80.
void RecommendationInfoView::layoutCounts()
{
    // Rounded up, so that whole-pixel geometry does not clip the last digit.
    const qreal textWidth =
        std::ceil(QFontMetricsF(Look::systemFont(11))
                      .boundingRect(QRectF(0, 0, width(), 400), Qt::AlignLeft | Qt::TextWordWrap, praiseLabel_->text())
                      .width());
    const int likeX = praiseIcon_->geometry().right() + 1 + 5;
    praiseLabel_->setGeometry(Look::frame({qreal(likeX), 50, textWidth, 11}));
    playIcon_->setGeometry(praiseLabel_->geometry().right() + 1 + 10, 50, 11, 11);
    playLabel_->setGeometry(playIcon_->geometry().right() + 1 + 5, 50, 100, 11);
}

void RecommendationInfoView::setLiked(bool liked)
{
    doPraise_->setProperty("selected", liked);
    const QString image = liked ? likedImage : likeImage;
    Look::setButtonImage(doPraise_, image, ImageAssets::named(image));
}

bool RecommendationInfoView::isLiked() const
{
    return doPraise_->property("selected").toBool();
}

void RecommendationInfoView::setFollowing(bool following)
{
    attentionBtn_->setProperty("selected", following);
    attentionBtn_->setText(following ? QStringLiteral("已关注") : QStringLiteral("＋关注"));
    Look::setButtonLook(attentionBtn_,
                        {following ? Look::darkGrey : QColor(Qt::white), following ? Look::pageGrey : Look::blue, 4, 14,
                         true});
}

bool RecommendationInfoView::isFollowing() const
{
    return attentionBtn_->property("selected").toBool();
}

void RecommendationInfoView::mousePressEvent(QMouseEvent* event)
{
    // A press that is not accepted would go on to the parent widget.
    event->accept();
}

void RecommendationInfoView::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the panel and let go outside opens nothing.
    if (rect().contains(event->position().toPoint()))
        if (auto* d = delegate())
            d->openVideoDetail();
}

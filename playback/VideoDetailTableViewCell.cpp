/*
 * Draws the info row of the detail screen: uploader, square video area, note, topic invitation,
 * play count and a tool bar of two or three buttons. The constructor makes the lasting views, and
 * setValueForCell fills them, rebuilds the tool bar and ends with layoutBody, which stacks
 * everything by the heights just measured. rowHeight gives the table the matching height without a
 * cell. The tool bar also carries two one-time hint bubbles, whose progress is kept in
 * UserDefaults and passed on through notifications shared by all cells.
 */
#include "playback/VideoDetailTableViewCell.h"

#include "core/model/VideoListModel.h"
#include "core/session/Session.h"
#include "core/ui/HintBubbleView.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/LoadingButton.h"
#include "helpers/SharedHelpers.h"
#include "helpers/ViewGeometry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/MarkupText.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/TextWrap.h"
#include "playback/AnchoredBubble.h"
#include "playback/PlaybackLook.h"
#include "shared/PublishTime.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegion>

namespace {
// These two keys hold the flags that a hint is done. The two names below them identify the bubbles
// and travel as the notification's object, so bubbleTapped can tell which hint was tapped.
const QString sendGiftHintKey = QStringLiteral("daka");
const QString giftsHintKey = QStringLiteral("gift");
const QString giftsHint = QStringLiteral("topOne");
const QString sendGiftHint = QStringLiteral("topTwo");
// The tags must stay consecutive and in button order: buildToolBar numbers the buttons from
// likeTag up, and toolButton subtracts likeTag to find the index.
constexpr int likeTag = 1000;
constexpr int giftsTag = 1001;
constexpr int sendGiftTag = 1002;
constexpr int toolBarButtonHeight = 43;

int screenWidth()
{
    return DeviceProfile::screenSize().width();
}

void setToolImage(QAbstractButton* button, const QString& name)
{
    const QSize size(18, 18);
    Look::setButtonImage(button, name, ImageAssets::svg(name, size));
    button->setIconSize(size);
}

QWidget* line(QWidget* parent, const QRectF& frame)
{
    auto* view = new QWidget(parent);
    Look::setBackground(view, Look::hairline);
    view->setGeometry(Look::frame(frame));
    // Qt does not show a child added to an already visible parent by itself, and the tool bar is
    // rebuilt while the cell is on screen.
    view->show();
    return view;
}
}

VideoDetailTableViewCell::VideoDetailTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent), bubble_(new AnchoredBubble(this))
{
    setSelectionStyle(SelectionStyle::None);
    const int width = screenWidth();

    // The delegate is looked up at the moment of the tap, so it can be set or cleared after
    // construction.
    headImage_ = PlaybackLook::avatar(this, [this]() {
        if (auto* delegate = delegate_.get())
            delegate->openPersonPage();
    });

    nameLabel_ = Look::label(this, "nameLabel", QRectF(60, 11, width - 160, 18), Look::darkGrey, 14);
    nameLabel_->setTextFormat(Qt::PlainText);
    vipImage_ = new QLabel(this);
    vipImage_->setObjectName("vipImage");
    vipImage_->setGeometry(38, 38, 12, 12);
    Look::setPicture(vipImage_, "1.5vipxiao.svg");
    vipImage_->setScaledContents(true);
    vipImage_->hide();
    timeLabel_ = Look::label(this, "timeLabel", QRectF(60, 32, 100, 16), Look::slate, 9);

    likeBtn_ = new LoadingButton(this);
    likeBtn_->setObjectName("likeBtn");
    likeBtn_->setGeometry(width - 74, 17, 64, 26);
    likeBtn_->setFont(Look::systemFont(13));

    videoView_ = new QWidget(this);
    videoView_->setObjectName("videoView");
    // The video area is a square as wide as the screen, which is why width is added to the
    // vertical sums in rowHeight and layoutBody.
    videoView_->setGeometry(0, headerHeight, width, width);
    Look::setBackground(videoView_, QColor(Qt::black));
    videoImage_ = new QLabel(videoView_);
    videoImage_->setObjectName("videoImage");
    videoImage_->setGeometry(0, 0, width, width);
    videoImage_->setAlignment(Qt::AlignCenter);
    TapRecognizer::attach(videoView_, [this]() {
        if (auto* delegate = delegate_.get())
            delegate->playVideo();
    });

    // The height is 0 here and comes from layoutBody once a note has been measured. The labels
    // below start the same way, with a provisional position.
    descLabel_ = Look::label(this, "descLabel", QRectF(10, headerHeight + width + 10, width - 20, 0), Look::slate, 15,
                             Qt::AlignLeft | Qt::AlignTop);
    descLabel_->setWordWrap(true);
    descLabel_->setTextFormat(Qt::PlainText);
    activityLabel_ = Look::label(this, "activityLabel", QRectF(10, 0, width - 20, 0), Look::darkGrey, 12);
    playCountValue_ = new QLabel(this);
    playCountValue_->setObjectName("playCountValue");
    playCountValue_->setScaledContents(true);
    Look::setPicture(playCountValue_, "1.5vbofangliang.svg");
    playCount_ = Look::label(this, "playCount", QRectF(28, 0, width - 40, 14), Look::slate, 11);
    playCount_->setTextFormat(Qt::PlainText);
    btnView_ = new QWidget(this);
    btnView_->setObjectName("btnView");

    // The notification is shared, so this cell also hears bubbles of other cells; bubbleTapped
    // sorts them out.
    NotificationCenter::shared().addObserver(this, HintBubbleView::animationNotification,
                                             [this](const Notification& note) { bubbleTapped(note); });
    // Remembers that the observer is registered, so that bubbleTapped removes it just once.
    observing_ = true;
    layoutBody();
}

VideoDetailTableViewCell::~VideoDetailTableViewCell() = default;

// Must agree with layoutBody and setValueForCell: same font, same text width, and 24 for the
// invitation line. On a screen 375 wide, a note 36 high gives 36 + 375 + 70 + 44 + 12 + 12 + 1 =
// 550, or 574 with an invitation.
int VideoDetailTableViewCell::rowHeight(const QString& noteStr, bool hasInvitation)
{
    const int width = screenWidth();
    const int h = int(SharedHelpers::textSize(noteStr, Look::systemFont(15), width - 20).height());
    return h + width + 70 + 44 + 12 + 12 + 1 + (hasInvitation ? 24 : 0);
}

QString VideoDetailTableViewCell::countText(const QString& count)
{
    // Counts above 100000 are shown in units of ten thousand with one decimal: 123456 becomes
    // "12.3万". Exactly 100000 stays as it is.
    if (RecordValue(count).integerValue() > 100000)
        return QString::asprintf("%.1lf万", RecordValue(count).doubleValue() / 10000);
    return count;
}

void VideoDetailTableViewCell::resizeEvent(QResizeEvent*)
{
    layoutBody();
}

// Runs on each resize and at the end of each fill. It measures nothing itself but relies on
// descHeight_, topH_ and descLabelHeight_ as the last fill left them.
void VideoDetailTableViewCell::layoutBody()
{
    const int width = screenWidth();
    int y = headerHeight + width + 10;
    descLabel_->setGeometry(10, y, width - 20, descHeight_);
    // Without an invitation both topH_ and descLabelHeight_ are 0, so the play count moves up by
    // 24.
    y += descHeight_ + topH_;
    activityLabel_->setGeometry(10, y, width - 20, descLabelHeight_);
    y += descLabelHeight_ + 6;
    playCountValue_->setGeometry(10, y, 14, 14);
    playCount_->setGeometry(28, y, width - 40, 14);
    // The tool bar sticks to the bottom of the cell, but does not rise above 19 under the top of
    // the play count line. As that line is 14 high, a gap of 5 remains even when the cell is too
    // short.
    btnView_->setGeometry(0, qMax(y + 19, height() - toolBarHeight), width, toolBarHeight);
}

// The order matters: the heights are set before the closing layoutBody, and the tool bar is built
// before the hints and titles look up its buttons. Cells are reused, so each field must be set or
// cleared for every record.
void VideoDetailTableViewCell::setValueForCell(const VideoListModel& model, const QString& noteStr)
{
    const int width = screenWidth();
    // Being the uploader hides the follow button and leaves out the send-gift button, giving two
    // tool buttons instead of three.
    const bool ownVideo = Session::shared().sessionModel().user_id.text() == model.upload_user_id.text();

    vipImage_->setVisible(model.user_type.integerValue() >= 11);

    activityLabel_->clear();
    if (model.senAndReArray.isEmpty()) {
        // Together these make up the 24 that rowHeight adds when there is an invitation: a gap of
        // 12 and a line of 12.
        topH_ = descLabelHeight_ = 0;
    } else {
        topH_ = descLabelHeight_ = 12;
        const TopicInvitationModel& pair = model.senAndReArray.first();
        StyleBook book;
        book.insert("red", TextStyle{std::nullopt, Look::blue, {}, false});
        // Names are escaped before they enter the marked-up text, so a "<" in a name is shown as a
        // character and not read as a tag.
        const QString activity = MarkupText::escape(pair.activity_name.text());
        const QString uploader = model.upload_user_id.text();
        // The wording depends on which side the uploader was on: the sender's video names the
        // receiver, the receiver's video names the sender. If the uploader is neither, the label
        // stays cleared but its line is still reserved.
        if (uploader == pair.sender_id.text())
            MarkupText::apply(activityLabel_,
                              QStringLiteral("参加专题：%1 邀请 <red>@%2</red>")
                                  .arg(activity, MarkupText::escape(pair.receiver_name.text())),
                              book);
        if (uploader == pair.recever_id.text())
            MarkupText::apply(activityLabel_,
                              QStringLiteral("参加专题：%1 受 <red>@%2</red>邀请")
                                  .arg(activity, MarkupText::escape(pair.sender_name.text())),
                              book);
    }

    // The record's own portrait comes first and the uploader's is the fallback; the name below is
    // chosen the same way.
    const QString avatar =
        model.portrait_uri.isEmpty() ? model.upload_user_portrait_uri.text() : model.portrait_uri.text();
    ImageLoader::shared().setImage(headImage_, avatar, ImageAssets::named("avatar_default"));

    likeBtn_->setHidden(ownVideo);
    const bool following = model.isFollowed();
    likeBtn_->setText(following ? QStringLiteral("已关注") : QStringLiteral("＋关注"));
    Look::setButtonLook(likeBtn_,
                        {.text = following ? Look::darkGrey : Qt::white,
                         .background = following ? Look::pageGrey : Look::blue,
                         .radius = 4});

    nameLabel_->setText(model.user_name.isEmpty() ? model.upload_user_name.text() : model.user_name.text());

    const QString time = PublishTime::relative(model.upload_time.text());
    timeLabel_->setText(time);
    // The label is shrunk to the measured text plus one pixel, while its height stays as it was.
    timeLabel_->resize(QFontMetrics(Look::systemFont(9)).boundingRect(QRect(0, 0, width, 400), 0, time).width() + 1,
                       timeLabel_->height());

    // Uses the same limit as countText, but adds the word for plays: 250000 reads "25.0万 播放".
    if (model.play_total.integerValue() > 100000)
        playCount_->setText(QString::asprintf("%.1lf万 播放", model.play_total.doubleValue() / 10000));
    else
        playCount_->setText(QStringLiteral("%1 播放").arg(model.play_total.text()));

    TextWrap::show(descLabel_, noteStr);
    // The same measurement as in rowHeight. If one changes without the other, the note is cut off
    // or the lines below it shift within the row.
    descHeight_ = int(SharedHelpers::textSize(noteStr, Look::systemFont(15), width - 20).height());

    const int buttonCount = ownVideo ? 2 : 3;
    // Replaces the previous buttons, so button pointers taken before this call must not be used
    // after it.
    buildToolBar(buttonCount);
    setAnimationView(buttonCount, model);

    auto* like = toolButton(likeTag);
    like->setText(QStringLiteral("赞%1").arg(countText(model.praise_count.text())));
    const QString likeImage = model.isLiked() ? "19dianzan.svg" : "19zan.svg";
    setToolImage(like, likeImage);
    auto* gifts = toolButton(giftsTag);
    gifts->setText(QStringLiteral("礼物 %1").arg(countText(model.gift_count.text())));
    // The coloured icon needs at least one gift.
    const QString giftsImage = model.gift_count.integerValue() < 1 ? "19liwu.svg" : "19liwulanse.svg";
    setToolImage(gifts, giftsImage);
    // Missing on the user's own video, where toolButton returns null for this tag.
    if (auto* send = toolButton(sendGiftTag)) {
        send->setText(QStringLiteral("送礼物"));
        setToolImage(send, "19songliwu.svg");
    }

    ImageLoader::shared().setImage(videoImage_, model.cover_uri.text(), ImageAssets::named("noVideoData"));
    layoutBody();
}

void VideoDetailTableViewCell::buildToolBar(int buttonCount)
{
    // The number of buttons can change between records in a reused cell, so the bar is emptied and
    // built anew. The pointer list is cleared with it to keep indexes and tags in step.
    ViewGeometry::removeAllSubviews(btnView_);
    buttons_.clear();
    const qreal width = screenWidth();
    // Kept as a fraction so the buttons share the whole width: 375 gives 187.5 each for two and
    // 125 each for three.
    const qreal each = width / buttonCount;
    line(btnView_, QRectF(0, 43, width, 0.5));
    for (int i = 0; i < buttonCount; ++i) {
        auto* button = new LargeTouchButton(btnView_);
        button->setObjectName(QStringLiteral("toolButton%1").arg(likeTag + i));
        button->setProperty("tag", likeTag + i);
        button->setGeometry(Look::frame(QRectF(i * each, 0, each, toolBarButtonHeight)));
        button->setFont(Look::systemFont(12));
        Look::setButtonLook(button, {.text = Look::slate, .background = Qt::transparent, .padding = "0 0 0 10px"});
        // The button itself is passed on, and its "tag" property tells the receiver which one was
        // tapped.
        connect(button, &QPushButton::clicked, this, [this, button]() {
            if (auto* delegate = delegate_.get())
                delegate->toolButtonTapped(button);
        });
        button->show();
        buttons_.append(button);
        line(btnView_, QRectF((i + 1) * each, 7, 0.5, 29));
    }
}

LargeTouchButton* VideoDetailTableViewCell::toolButton(int tag) const
{
    const int index = tag - likeTag;
    // A tag outside the current bar gives null, which is how callers learn that a button is
    // absent.
    return index >= 0 && index < buttons_.size() ? buttons_[index].data() : nullptr;
}

void VideoDetailTableViewCell::setAnimationView(int buttonCount, const VideoListModel& model)
{
    // Kept because bubbleTapped has to decide about the gifts hint later, when the record is no
    // longer at hand.
    giftCount_ = model.gift_count.text();
    auto& defaults = UserDefaults::shared();
    // The user's own video has no send button, so the gifts hint is the one candidate. It needs at
    // least one gift and an unset flag; otherwise the hand-over notification is posted at once.
    if (buttonCount == 2) {
        if (model.gift_count.integerValue() < 1 || defaults.boolForKey(giftsHintKey)) {
            NotificationCenter::shared().post(hintHandOverNotification, giftsHint);
            return;
        }
        // Centres the 120 wide bubble over half the screen: with 375, (187.5 - 120) / 2 gives 33
        // after truncation.
        startAnimation(QRect(int(((screenWidth() * 0.5) - 120) * 0.5), 29, 120, 33), giftsHint, giftsTag);
        return;
    }
    // On another user's video the send-gift hint goes first, and the gifts hint follows from
    // bubbleTapped. Once the first is done, this only hands over.
    if (defaults.boolForKey(sendGiftHintKey)) {
        NotificationCenter::shared().post(hintHandOverNotification, giftsHint);
        return;
    }
    startAnimation(QRect(0, 29, 120, 33), sendGiftHint, sendGiftTag);
}

// A hint shows, and counts as shown, only once its button is on screen: on a small phone the
// tool bar starts below the fold.
void VideoDetailTableViewCell::startAnimation(const QRect& frame, const QString& type, int onTag,
                                              std::function<void()> shown)
{
    // When the bar lacks the button, no bubble is requested and the callback is dropped.
    if (LargeTouchButton* host = toolButton(onTag))
        bubble_->showWhenSeen(host, frame, type, "jiantou-shang.png", std::move(shown));
}

void VideoDetailTableViewCell::removeBubble()
{
    bubble_->remove();
}

void VideoDetailTableViewCell::bubbleTapped(const Notification& note)
{
    // Every cell hears every bubble: one that names another bubble, or a hint this cell is not
    // showing, belongs to another cell.
    const QString type = note.object.toString();
    HintBubbleView* own = bubble_->shownBubble();
    const QVariant sender = note.userInfo.value("bubble");
    // The type alone is not enough, as two cells can show the same hint. When the notification
    // names its bubble, it must be this cell's own; without a name the type decides.
    if (!own || own->viewType() != type || (sender.isValid() && sender.value<QObject*>() != own))
        return;
    auto& defaults = UserDefaults::shared();
    // First step of the chain. The gifts hint comes next if the video has a gift and that hint is
    // not done; otherwise the bubble goes and the hand-over is posted.
    if (type == sendGiftHint) {
        if (RecordValue(giftCount_).integerValue() < 1 || defaults.boolForKey(giftsHintKey)) {
            removeBubble();
            NotificationCenter::shared().post(hintHandOverNotification, giftsHint);
        } else {
            // The flag is set in the shown callback and not here, so a gifts hint that did not
            // come into view is still due on the user's own video.
            startAnimation(QRect(0, 29, 120, 33), giftsHint, giftsTag,
                           []() { UserDefaults::shared().setBool(giftsHintKey, true); });
        }
        // Set on both paths, so the send-gift hint does not start again for later videos.
        defaults.setBool(sendGiftHintKey, true);
        return;
    }
    // Reached when the gifts hint was tapped, the last step: the bubble goes, others are notified,
    // and this cell stops listening.
    removeBubble();
    NotificationCenter::shared().post(hintHandOverNotification, type);
    if (observing_) {
        NotificationCenter::shared().removeObserver(this, HintBubbleView::animationNotification);
        observing_ = false;
    }
    defaults.setBool(giftsHintKey, true);
}

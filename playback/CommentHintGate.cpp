#include "playback/CommentHintGate.h"

#include "platform/foundation/UserDefaults.h"
#include "playback/AnchoredBubble.h"
#include "playback/VideoDetailHeaderView.h"

#include <QWidget>

namespace {
const QString shownKey = QStringLiteral("comment");
}

CommentHintGate::CommentHintGate(AnchoredBubble* bubble, QWidget* viewport, std::function<QWidget*()> header,
                                 QObject* parent)
    : QObject(parent), bubble_(bubble), viewport_(viewport), header_(std::move(header))
{
}

void CommentHintGate::arm(int screenWidth)
{
    if (UserDefaults::shared().boolForKey(shownKey))
        return;
    screenWidth_ = screenWidth;
    armed_ = true;
    check();
}

// In the header, left of the button it points at, its text on one line: above the header the
// bubble would lie over the info row's tool bar and its "送礼物", under it over the newest
// comment's time.
QRect CommentHintGate::bubbleFrame() const
{
    constexpr int width = 180;
    constexpr int buttonRoom = 40;
    return QRect(screenWidth_ - buttonRoom - width, 0, width, VideoDetailHeaderView::headerHeight);
}

void CommentHintGate::check()
{
    QWidget* header = armed_ ? header_() : nullptr;
    if (!header || !viewport_ || !viewport_->isAncestorOf(header) || bubble_->anchor() == header)
        return;
    // The list makes the header anew each time it comes into view: the wait starts again on the
    // new one. The hint counts as shown once it and its header are in the list's view.
    bubble_->showWhenSeen(
        header, bubbleFrame(), "bottomTwo", "jiantou-you.png",
        [this]() {
            armed_ = false;
            UserDefaults::shared().setBool(shownKey, true);
        },
        AnchoredBubble::Seen::AnchorAndBubble);
}

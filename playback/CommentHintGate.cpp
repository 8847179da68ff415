#include "playback/CommentHintGate.h"

#include "core/ui/HintBubbleView.h"
#include "platform/foundation/UserDefaults.h"
#include "playback/AnchoredBubble.h"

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
    if (UserDefaults::standard().boolForKey(shownKey))
        return;
    screenWidth_ = screenWidth;
    armed_ = true;
    check();
}

QRect CommentHintGate::bubbleFrame() const
{
    return QRect(screenWidth_ - 110, -62, 110, 60);
}

void CommentHintGate::check()
{
    QWidget* header = armed_ ? header_() : nullptr;
    if (!header || !headerInView(header))
        return;
    armed_ = false;
    bubble_->show(header, bubbleFrame(), "bottomTwo", "jiantou-xia.png");
    UserDefaults::standard().setBool(shownKey, true);
}

bool CommentHintGate::headerInView(const QWidget* header) const
{
    // The bubble stands over the header: both must be in the list's view, or the hint would
    // count as shown while cut off under the bar.
    return viewport_ && viewport_->isAncestorOf(header) && AnchoredBubble::seenWhole(header, bubbleFrame());
}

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

void CommentHintGate::check()
{
    QWidget* header = armed_ ? header_() : nullptr;
    if (!header || !headerInView(header))
        return;
    armed_ = false;
    bubble_->show(header, QRect(screenWidth_ - 110, -62, 110, 60), "bottomTwo", "jiantou-xia.png");
    UserDefaults::standard().setBool(shownKey, true);
}

bool CommentHintGate::headerInView(const QWidget* header) const
{
    if (!viewport_ || header->window() != viewport_->window() || !header->isVisibleTo(header->window()))
        return false;
    QWidget* window = viewport_->window();
    const QRect frame(header->mapTo(window, QPoint(0, 0)), header->size());
    return QRect(viewport_->mapTo(window, QPoint(0, 0)), viewport_->size()).contains(frame);
}

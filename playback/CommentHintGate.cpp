#include "playback/CommentHintGate.h"

#include "core/ui/HintBubbleView.h"
#include "platform/foundation/UserDefaults.h"
#include "playback/AnchoredBubble.h"

#include <QWidget>

namespace {
const QString shownKey = QStringLiteral("comment");
}

CommentHintGate::CommentHintGate(AnchoredBubble* bubble, QWidget* viewport, QObject* parent)
    : QObject(parent), bubble_(bubble), viewport_(viewport)
{
}

void CommentHintGate::arm(QWidget* header, int screenWidth)
{
    if (UserDefaults::standard().boolForKey(shownKey))
        return;
    header_ = header;
    screenWidth_ = screenWidth;
    armed_ = true;
    check();
}

void CommentHintGate::check()
{
    if (!armed_ || !headerInView())
        return;
    armed_ = false;
    bubble_->show(header_, QRect(screenWidth_ - 110, -62, 110, 60), "bottomTwo", "jiantou-xia.png");
    UserDefaults::standard().setBool(shownKey, true);
}

bool CommentHintGate::headerInView() const
{
    if (!header_ || !viewport_ || header_->window() != viewport_->window() || !header_->isVisibleTo(header_->window()))
        return false;
    QWidget* window = viewport_->window();
    const QRect header(header_->mapTo(window, QPoint(0, 0)), header_->size());
    return QRect(viewport_->mapTo(window, QPoint(0, 0)), viewport_->size()).contains(header);
}

/*
 * Keeps a widget's alpha in a dynamic property and draws it with an opacity effect that exists
 * only below full alpha. Animation steps go back through setAlpha(), so stored value, mouse
 * handling and effect change together.
 */
#include "playback/ViewAlpha.h"

#include "platform/ui/ClockAnimation.h"

#include <QGraphicsOpacityEffect>
#include <QVariant>
#include <QWidget>

namespace {
const char* const alphaKey = "lumekoAlpha";
}

double ViewAlpha::alpha(const QWidget* view)
{
    const QVariant value = view->property(alphaKey);
    return value.isValid() ? value.toDouble() : 1.0;
}

void ViewAlpha::setAlpha(QWidget* view, double alpha)
{
    view->setProperty(alphaKey, alpha);
    // A view too faint to see takes no touches: they go to what lies under it.
    view->setAttribute(Qt::WA_TransparentForMouseEvents, alpha < minimumTouchableAlpha);
    // Another kind of effect casts to null: it survives full alpha but is replaced, and so
    // deleted, when the view fades.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (alpha >= 1.0) {
        if (effect)
            view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

ClockAnimation* ViewAlpha::animate(QWidget* view, qint64 durationMs, double to, std::function<void()> finished)
{
    const double from = alpha(view);
    // Going from 0.2 to 1, half progress sets 0.6.
    return ClockAnimation::run(
        view, durationMs, true, [view, from, to](qreal progress) { setAlpha(view, from + (to - from) * progress); },
        std::move(finished));
}

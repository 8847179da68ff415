#pragma once

#include <QtGlobal>
#include <functional>

class ClockAnimation;
class QWidget;

// A view's alpha as the players use it: 0 hides the view and everything in it, and below a
// hundredth it takes no touches either; 1 draws it fully; values in between fade it.
// Animations run on the app's Clock.
class ViewAlpha {
public:
    static constexpr double minimumTouchableAlpha = 0.01;

    static double alpha(const QWidget* view);
    static void setAlpha(QWidget* view, double alpha);
    // Animates from the current alpha; `finished` runs at the end (not if the view is gone).
    static ClockAnimation* animate(QWidget* view, qint64 durationMs, double to, std::function<void()> finished = {});
};

#pragma once

#include <QtGlobal>

class QWidget;

// Moves a view's top edge to `y` over `durationMs` of clock time (the view's x stays). Nothing
// happens when it is there already; the move ends quietly when the view goes.
class SlideAnimation {
public:
    static void moveTopTo(QWidget* view, int y, qint64 durationMs);
};

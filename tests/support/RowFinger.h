#pragma once

#include "tests/support/ScreenDriver.h"

#include <functional>

class QWidget;

// A finger that drags a list up, half its height a stroke, until what the test looks for is on
// screen: the lists make only the rows in view, so a row further down exists only once the list
// was dragged to it. The list and the row are asked for again before every stroke, as the screen
// may have laid itself out anew in between.
class RowFinger {
public:
    using Find = std::function<QWidget*()>;

    // `settle` runs after every stroke (the list's spring, replies that land); `bottom` gives
    // the window y below which nothing counts as shown (a tab bar, an input bar), the window's
    // height when not given.
    RowFinger(ScreenDriver driver, std::function<void()> settle, std::function<int()> bottom = {});

    // What `find` gives once its middle is on screen and drawn over all else, after at most `strokes` strokes on what
    // `list` gives; nullptr when it never shows.
    QWidget* dragUntilShown(const Find& list, const Find& find, int strokes = 6);
    // The same, then a tap on its middle and a settle; false when it never showed.
    bool dragAndTap(const Find& list, const Find& find, int strokes = 6);

private:
    bool shows(const QWidget* widget) const;

    ScreenDriver driver_;
    std::function<void()> settle_;
    std::function<int()> bottom_;
};

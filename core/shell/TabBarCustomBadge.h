#pragma once

#include <QList>

class QLabel;
class QWidget;
class TabBar;

// The app's own badges over tab items: a red dot, or a red rounded label with a number. The
// values live on the tab bar itself as dynamic properties ("kTabIconWidth", "kBadgeTop",
// "kBadgeViewInited", "kBadgeDotViewsKey", "kBadgeNumberViewsKey"), so a read or write of a name
// a tab bar does not define never fails. Main thread only.
class TabBarCustomBadge {
public:
    static void setTabIconWidth(TabBar* bar, double width);
    static void setBadgeTop(TabBar* bar, double top);
    // Style 0 shows the dot at `index`, style 1 the number label with `value`, any other style
    // hides both. The first call builds the badge views from the bar's width and item count at
    // that moment; an index outside those items does nothing.
    static void setBadgeStyle(TabBar* bar, int style, int value, int index);

    static QList<QWidget*> dotViews(const TabBar* bar);
    static QList<QLabel*> numberViews(const TabBar* bar);

private:
    static void addBadgeViews(TabBar* bar);
    static void adjustBadgeNumberViewWithLabel(QLabel* label, int number);
};

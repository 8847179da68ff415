/*
 * Keeps dots and number labels over a tab bar with no state object of its own: the views, the
 * layout inputs and the built-once mark are stored as properties on the bar. The first
 * setBadgeStyle call runs addBadgeViews; later calls look the views up by index and switch their
 * visibility. Icon width and top are read during that build, so they have to be set before the
 * first setBadgeStyle to have an effect.
 */
#include "core/shell/TabBarCustomBadge.h"

#include "core/ui/Look.h"
#include "platform/ui/TabBar.h"

#include <QLabel>
#include <QVariant>

namespace {
const char* const kTabIconWidth = "kTabIconWidth";
const char* const kBadgeTop = "kBadgeTop";
const char* const kBadgeViewInited = "kBadgeViewInited";
const char* const kBadgeDotViewsKey = "kBadgeDotViewsKey";
const char* const kBadgeNumberViewsKey = "kBadgeNumberViewsKey";

constexpr int badgeHeight = 14;

// The dot and the number wear the same red, each rounded to its own height.
Look::Sheet badgeLook(int radius)
{
    return {.text = Qt::white, .background = Look::coral, .radius = radius, .pixelSize = 12};
}

template <class View> QList<View*> viewsUnder(const TabBar* bar, const char* key)
{
    // Null entries are kept rather than dropped, so a position in the list still matches its tab
    // index; an unset property gives an empty list.
    QList<View*> views;
    for (const QVariant& entry : bar->property(key).toList())
        views.append(qobject_cast<View*>(entry.value<QObject*>()));
    return views;
}

template <class View> QVariantList listOf(const QList<View*>& views)
{
    QVariantList list;
    for (View* view : views)
        list.append(QVariant::fromValue<QObject*>(view));
    return list;
}

// A stored number, read as the single-precision float the badge layout uses.
float storedFloat(const TabBar* bar, const char* key, float fallback)
{
    const QVariant value = bar->property(key);
    return value.isValid() ? value.toFloat() : fallback;
}
}

void TabBarCustomBadge::setTabIconWidth(TabBar* bar, double width)
{
    bar->setProperty(kTabIconWidth, width);
}

void TabBarCustomBadge::setBadgeTop(TabBar* bar, double top)
{
    bar->setProperty(kBadgeTop, top);
}

void TabBarCustomBadge::addBadgeViews(TabBar* bar)
{
    const float half = storedFloat(bar, kTabIconWidth, 32.0f) * 0.5f;
    const float top = storedFloat(bar, kBadgeTop, 11.0f);
    const int n = bar->count();
    const double slot = n > 0 ? double(bar->width()) / n : 0;

    QList<QWidget*> dots;
    QList<QLabel*> numbers;
    for (int i = 0; i < n; ++i) {
        // Half the icon width to the right of the slot's centre. A bar 400 wide with 4 items and
        // the default icon width of 32 puts the first badge at 16 + 100 * 0.5 = 66, so its dot
        // spans 61 to 71.
        const double x = half + slot * (i + 0.5);
        auto* dot = new QWidget(bar);
        dot->setAttribute(Qt::WA_StyledBackground);
        Look::setTextLook(dot, badgeLook(5));
        dot->setGeometry(qRound(x - 5), qRound(top - 5), 10, 10);
        dots.append(dot);

        auto* number = new QLabel(bar);
        number->setAlignment(Qt::AlignCenter);
        Look::setTextLook(number, badgeLook(badgeHeight / 2));
        // Anchored at the middle of its left edge: it keeps that edge as it grows.
        number->setGeometry(qRound(x - 10), qRound(top - badgeHeight / 2.0), 20, badgeHeight);
        numbers.append(number);
    }
    for (QWidget* view : dots + QList<QWidget*>(numbers.begin(), numbers.end())) {
        // Taps on a badge go through to the bar beneath it.
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->hide();
        view->raise();
    }
    bar->setProperty(kBadgeDotViewsKey, listOf(dots));
    bar->setProperty(kBadgeNumberViewsKey, listOf(numbers));
}

void TabBarCustomBadge::adjustBadgeNumberViewWithLabel(QLabel* label, int number)
{
    // One digit gets a width equal to the height, which makes a circle: 9 is 14 wide, 10 to 99 are
    // 20 wide, and from 100 on "..." fills the same 20.
    const int width = number > 9 ? 20 : 14;
    label->setText(number >= 100 ? QStringLiteral("...") : QString::number(number));
    label->setGeometry(label->x(), label->y(), width, badgeHeight);
}

void TabBarCustomBadge::setBadgeStyle(TabBar* bar, int style, int value, int index)
{
    if (!bar->property(kBadgeViewInited).toBool()) {
        bar->setProperty(kBadgeViewInited, true);
        addBadgeViews(bar);
    }
    const QList<QWidget*> dots = dotViews(bar);
    const QList<QLabel*> numbers = numberViews(bar);
    // value() gives null past the end, so a number list shorter than the dot list is covered too.
    if (index < 0 || index >= dots.size() || !dots[index] || !numbers.value(index))
        return;
    // Hiding both first means a switch from number to dot leaves no old view behind, and it is all
    // that the other styles need.
    dots[index]->hide();
    numbers[index]->hide();
    if (style == 1) {
        adjustBadgeNumberViewWithLabel(numbers[index], value);
        numbers[index]->show();
        numbers[index]->raise();
    } else if (style == 0) {
        dots[index]->show();
        dots[index]->raise();
    }
}

QList<QWidget*> TabBarCustomBadge::dotViews(const TabBar* bar)
{
    return viewsUnder<QWidget>(bar, kBadgeDotViewsKey);
}

QList<QLabel*> TabBarCustomBadge::numberViews(const TabBar* bar)
{
    return viewsUnder<QLabel>(bar, kBadgeNumberViewsKey);
}

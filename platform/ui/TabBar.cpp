/*
 * Builds one checkable button per item, lays them out side by side and reports taps. The bar keeps
 * the colours, title offset and selected index itself and hands them to the buttons, so they
 * outlast a rebuild by setItems(). A tap does not change the selection here: it goes out as
 * itemTapped, and the listener may answer with setSelectedIndex().
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/TabBarButton.h"

#include <QPainter>

TabBar::TabBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("tabBar");
}

void TabBar::setItems(const QList<TabBarItem>& items)
{
    qDeleteAll(buttons_);
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new TabBarButton(this);
        button->setObjectName(QStringLiteral("tabBarItem%1").arg(i));
        button->setItem(items[i]);
        button->setTitleColors(normalTitle_, selectedTitle_);
        button->setTitleOffset(titleOffset_);
        button->setChecked(i == selected_);
        connect(button, &QAbstractButton::clicked, this, [this, i]() {
            // A click has already flipped the checkable button, so its mark is put back to match
            // selected_ before the tap is reported.
            buttons_[i]->setChecked(i == selected_);
            Q_EMIT itemTapped(i);
        });
        button->show();
        buttons_.append(button);
    }
    layoutItems();
}

void TabBar::setSelectedIndex(int index)
{
    // The index is kept unchecked; one without a button, such as -1, leaves none marked.
    selected_ = index;
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(i == index);
}

void TabBar::setTitleColors(const QColor& normal, const QColor& selected)
{
    normalTitle_ = normal;
    selectedTitle_ = selected;
    for (TabBarButton* button : buttons_)
        button->setTitleColors(normal, selected);
}

void TabBar::setTitleOffset(int offset)
{
    titleOffset_ = offset;
    for (TabBarButton* button : buttons_)
        button->setTitleOffset(offset);
}

void TabBar::setBackgroundColor(const QColor& color)
{
    background_ = color;
    update();
}

void TabBar::setBackgroundImage(const QPixmap& image)
{
    backgroundImage_ = image;
    update();
}

void TabBar::layoutItems()
{
    if (buttons_.isEmpty())
        return;
    const int n = int(buttons_.size());
    for (int i = 0; i < n; ++i) {
        // Multiplying before dividing spreads the remainder without gaps: 320 points for 3 items
        // give edges at 0, 106, 213 and 320.
        const int x0 = width() * i / n;
        const int x1 = width() * (i + 1) / n;
        buttons_[i]->setGeometry(x0, 0, x1 - x0, height());
    }
}

void TabBar::resizeEvent(QResizeEvent*)
{
    layoutItems();
}

void TabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    if (!backgroundImage_.isNull())
        painter.drawPixmap(rect(), backgroundImage_);
}

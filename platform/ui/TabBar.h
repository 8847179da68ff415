#pragma once

#include "platform/ui/TabBarItem.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QWidget>

class TabBarButton;

// The bar of a tab controller: one button per item, a background colour or picture. A custom
// bar derives from it and places the buttons (and anything else) in layoutItems(); badges and
// extra buttons are plain child widgets.
class TabBar : public QWidget {
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent = nullptr);

    virtual int barHeight() const { return 49; }

    void setItems(const QList<TabBarItem>& items);
    int count() const { return int(buttons_.size()); }
    TabBarButton* buttonAt(int index) const { return buttons_.value(index); }
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);

    void setTitleColors(const QColor& normal, const QColor& selected);
    void setTitleOffset(int offset);
    void setBackgroundColor(const QColor& color);
    void setBackgroundImage(const QPixmap& image);

Q_SIGNALS:
    // A user tapped item `index`; the tab controller decides whether it becomes selected.
    void itemTapped(int index);

protected:
    // Default: the items share the width equally.
    virtual void layoutItems();
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<TabBarButton*> buttons_;
    int selected_ = -1;
    QColor normalTitle_{QStringLiteral("#929292")};
    QColor selectedTitle_{QStringLiteral("#007aff")};
    int titleOffset_ = 0;
    QColor background_{QStringLiteral("#f8f8f8")};
    QPixmap backgroundImage_;
};

#pragma once

#include "platform/ui/TabBarItem.h"

#include <QAbstractButton>
#include <QColor>

// One item of a tab bar: the picture over the title, the selected picture and title colour
// when selected.
class TabBarButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TabBarButton(QWidget* parent = nullptr);

    void setItem(const TabBarItem& item);
    const TabBarItem& item() const { return item_; }
    void setTitleColors(const QColor& normal, const QColor& selected);
    // Moves the title down by `offset` points from its usual place.
    void setTitleOffset(int offset);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TabBarItem item_;
    QColor normal_{QStringLiteral("#929292")};
    QColor selected_{QStringLiteral("#007aff")};
    int titleOffset_ = 0;
};

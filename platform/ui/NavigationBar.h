#pragma once

#include "platform/ui/NavigationItem.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// The bar at the top of a navigation stack: 64 points (the 20-point status area and the 44-point
// bar), drawn over the screens. It shows the top screen's item: its title, its custom left view
// (or a back button when the screen is not the root), and its right views.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int fullHeight = 64;
    static constexpr int statusHeight = 20;

    explicit NavigationBar(QWidget* parent = nullptr);

    void setBarTintColor(const QColor& color);
    QColor barTintColor() const { return barTint_; }
    void setTitleTextAttributes(const QFont& font, const QColor& color);
    QFont titleFont() const { return titleFont_; }
    QColor titleColor() const { return titleColor_; }
    // Colour of the standard back button.
    void setTintColor(const QColor& color);
    QColor tintColor() const { return tint_; }
    void setBackgroundImage(const QPixmap& image);
    QPixmap backgroundImage() const { return background_; }
    void setShadowHidden(bool hidden);

    // Shows `item`; `showBack` puts the standard back button on the left when the item has no
    // left view of its own.
    void setItem(NavigationItem* item, bool showBack, std::function<void()> back);
    NavigationItem* item() const { return item_; }
    QString titleText() const;
    QPushButton* backButton() const { return backButton_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutItem();
    int margin() const;

    QPointer<NavigationItem> item_;
    QMetaObject::Connection itemConnection_;
    bool showBack_ = false;
    std::function<void()> back_;
    QLabel* title_;
    QPushButton* backButton_;
    QColor barTint_{QStringLiteral("#f8f8f8")};
    QColor tint_{QStringLiteral("#007aff")};
    QFont titleFont_;
    QColor titleColor_{Qt::black};
    QPixmap background_;
    bool shadowHidden_ = false;
};

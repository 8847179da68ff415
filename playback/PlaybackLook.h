#pragma once

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <functional>

class QAbstractButton;

// Small look helpers the playback views share.
class PlaybackLook {
public:
    static QFont systemFont(qreal pixelSize);
    // A label with a name, frame, text colour, font size and alignment.
    static QLabel* label(QWidget* parent, const QString& name, const QRectF& frame, const QString& hexColor,
                         qreal pixelSize, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static void setTextColor(QWidget* widget, const QString& hexColor);
    static void setBackground(QWidget* widget, const QString& hexColor);
    // A named picture as a view's image, its name kept in the "imageName" property.
    static void setPicture(QLabel* view, const QString& name);
    static void setButtonImage(QAbstractButton* button, const QString& name, const QPixmap& image);
    static QRect frame(const QRectF& rect);
    // Clips the view to rounded corners of that radius (its current size).
    static void clipCorners(QWidget* view, qreal radius);
    // A round 40-point avatar at (10, 10), named "headImage", that runs `onTap` when tapped.
    static QLabel* avatar(QWidget* parent, std::function<void()> onTap);
};

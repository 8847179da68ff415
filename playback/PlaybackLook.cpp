#include "playback/PlaybackLook.h"

#include <QPainterPath>
#include <QRegion>

#include "helpers/ColorCommon.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/TapRecognizer.h"

#include <QAbstractButton>
#include <QRegion>
#include <cmath>

QFont PlaybackLook::systemFont(qreal pixelSize)
{
    QFont font;
    font.setPixelSize(int(std::lround(pixelSize)));
    return font;
}

QRect PlaybackLook::frame(const QRectF& rect)
{
    return QRect(int(std::lround(rect.x())), int(std::lround(rect.y())), int(std::lround(rect.width())),
                 qMax(1, int(std::lround(rect.height()))));
}

QLabel* PlaybackLook::label(QWidget* parent, const QString& name, const QRectF& frameRect, const QString& hexColor,
                            qreal pixelSize, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(frame(frameRect));
    label->setFont(systemFont(pixelSize));
    label->setAlignment(alignment);
    setTextColor(label, hexColor);
    return label;
}

void PlaybackLook::setTextColor(QWidget* widget, const QString& hexColor)
{
    QPalette palette = widget->palette();
    const QColor color = colorWithHexColor(hexColor);
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

void PlaybackLook::setBackground(QWidget* widget, const QString& hexColor)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colorWithHexColor(hexColor));
    palette.setColor(QPalette::Button, colorWithHexColor(hexColor));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    widget->setProperty("backgroundHex", hexColor);
}

void PlaybackLook::setPicture(QLabel* view, const QString& name)
{
    view->setProperty("imageName", name);
    view->setPixmap(ImageAssets::named(name));
}

void PlaybackLook::setButtonImage(QAbstractButton* button, const QString& name, const QPixmap& image)
{
    button->setProperty("imageName", name);
    button->setIcon(image);
    button->setIconSize(button->size());
}

void PlaybackLook::clipCorners(QWidget* view, qreal radius)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(view->size())), radius, radius);
    view->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    view->setProperty("cornerRadius", radius);
}

QLabel* PlaybackLook::avatar(QWidget* parent, std::function<void()> onTap)
{
    auto* view = new QLabel(parent);
    view->setObjectName("headImage");
    view->setGeometry(10, 10, 40, 40);
    view->setScaledContents(true);
    view->setMask(QRegion(0, 0, 40, 40, QRegion::Ellipse));
    TapRecognizer::attach(view, std::move(onTap));
    return view;
}

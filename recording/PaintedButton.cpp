/*
 * Draws a button by hand from a few stored looks. The setters keep pictures and colours per state
 * and ask for a repaint; currentState picks the state, imageName and titleColor look it up, and
 * paintEvent layers background, picture and title. The imageName property is a copy, renewed by
 * refreshProperties when a picture, the selection or the enabled flag changes.
 */
#include "recording/PaintedButton.h"

#include "helpers/ColorCommon.h"
#include "platform/ui/ImageAssets.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

PaintedButton::PaintedButton(QWidget* parent) : LargeTouchButton(parent)
{
    // A tap leaves the keyboard focus where it was, so a screen that wants editing to end must
    // clear the focus itself.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PaintedButton::setImage(const QString& name, State state)
{
    images_[state] = name;
    refreshProperties();
}

void PaintedButton::setTitleColor(const QColor& color, State state)
{
    // name() yields #rrggbb, so an alpha value in the colour is dropped.
    titleColors_[state] = color.name();
    update();
}

void PaintedButton::setBackgroundColor(const QColor& color)
{
    background_ = color.name();
    setProperty("backgroundHex", background_);
    update();
}

void PaintedButton::setCornerRadius(qreal radius)
{
    radius_ = radius;
    setProperty("cornerRadius", radius);
    update();
}

void PaintedButton::setImageInset(int inset)
{
    inset_ = inset;
    update();
}

void PaintedButton::setSelected(bool selected)
{
    selected_ = selected;
    refreshProperties();
}

PaintedButton::State PaintedButton::currentState() const
{
    // Disabled wins over selected; selected_ is kept and shows again once the button is enabled.
    if (!isEnabled())
        return State::Disabled;
    return selected_ ? State::Selected : State::Normal;
}

// A state without its own picture or colour shows the normal one, as a button does.
QString PaintedButton::imageName() const
{
    return images_.value(currentState(), images_.value(State::Normal));
}

QString PaintedButton::titleColor() const
{
    return titleColors_.value(currentState(), titleColors_.value(State::Normal, QColor(Qt::black).name()));
}

void PaintedButton::refreshProperties()
{
    setProperty("imageName", imageName());
    update();
}

void PaintedButton::changeEvent(QEvent* event)
{
    // Enabling or disabling, also through a parent, passes no setter of this class, so the
    // property is renewed from the event.
    if (event->type() == QEvent::EnabledChange)
        refreshProperties();
    LargeTouchButton::changeEvent(event);
}

void PaintedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!background_.isEmpty()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius_, radius_);
        painter.fillPath(shape, colorWithHexColor(background_));
    }
    const QPixmap picture = ImageAssets::named(imageName());
    if (!picture.isNull()) {
        const QRect room = rect().adjusted(inset_, inset_, -inset_, -inset_);
        QSize size = picture.size();
        // Only shrinks: in a 40x40 button with inset 5 the room is 30x30, so a 60x30 picture
        // becomes 30x15, while a 20x20 one keeps its size.
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(room.size(), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size), picture);
    }
    if (!text().isEmpty()) {
        painter.setPen(colorWithHexColor(titleColor()));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
}

/*
 * Lays out the bar once in the constructor, with fixed offsets from the left edge for closing,
 * from the centre for the time and from the right edge for the camera buttons.
 */
#include "recording/RecordingTopBar.h"

#include "core/ui/Look.h"
#include "recording/PaintedButton.h"

#include <QLabel>

RecordingTopBar::RecordingTopBar(int screenWidth, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("topBar"));
    // Here height is the class constant 64, which hides QWidget::height().
    setGeometry(0, 0, screenWidth, height);
    Look::setBackground(this, Look::white);
    closeButton_ =
        iconButton(QStringLiteral("closeButton"), QRect(11, 24, 20, 20), QStringLiteral("1.5vguanbizhong.svg"));
    // Centred: on a 375-point screen the left edge is 162.5, hence the fractional rectangle.
    timeLabel_ = Look::label(this, QStringLiteral("timeLabel"), QRectF((screenWidth - 50) / 2.0, 24, 50, 20),
                             Look::slate, 17, Qt::AlignCenter);
    timeLabel_->setText(QStringLiteral("00:00"));
    // At 375 points the switch spans 345 to 365 and the flash 295 to 315.
    switchButton_ = iconButton(QStringLiteral("switchButton"), QRect(screenWidth - 30, 24, 20, 20),
                               QStringLiteral("1.5vshexiangtou.svg"));
    flashButton_ = iconButton(QStringLiteral("flashButton"), QRect(screenWidth - 80, 24, 20, 20),
                              QStringLiteral("1.5vshanguangdengguanbi.svg"));
    flashButton_->setImage(QStringLiteral("1.5vshanguangdeng.svg"), PaintedButton::State::Selected);
}

PaintedButton* RecordingTopBar::iconButton(const QString& name, const QRect& frame, const QString& image)
{
    auto* button = new PaintedButton(this);
    button->setObjectName(name);
    button->setGeometry(frame);
    button->setImage(image);
    return button;
}

// The time label is left out, so the running time stays readable.
void RecordingTopBar::setButtonsHidden(bool hidden)
{
    for (QWidget* button : {static_cast<QWidget*>(switchButton_), static_cast<QWidget*>(flashButton_),
                            static_cast<QWidget*>(closeButton_)})
        button->setHidden(hidden);
}

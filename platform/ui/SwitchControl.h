#pragma once

#include <QAbstractButton>
#include <QColor>

// An on/off switch, 51 x 31 points: a rounded track that takes the on colour when on, and a
// white knob. valueChanged is sent only when the user flips it, never for setOn().
class SwitchControl : public QAbstractButton {
    Q_OBJECT
public:
    explicit SwitchControl(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on);
    QColor onTintColor() const { return onTint_; }
    void setOnTintColor(const QColor& color);
    // The track's corner radius; what lies outside it is clipped.
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return radius_; }

    QSize sizeHint() const override { return {51, 31}; }

Q_SIGNALS:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor onTint_{QStringLiteral("#4cd964")};
    qreal radius_ = 15.5;
};

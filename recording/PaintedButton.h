#pragma once

#include "core/ui/LargeTouchButton.h"

#include <QHash>

// A button drawn the way the recording screens need: an optional background colour with round
// corners, a picture and a title colour per state (normal, selected, disabled), the picture
// kept inside an inset and never drawn larger than its own size. "Selected" is set by the
// screen, never by a tap. The name of the picture it shows is its "imageName" property.
class PaintedButton : public LargeTouchButton {
    Q_OBJECT
public:
    enum class State { Normal, Selected, Disabled };

    explicit PaintedButton(QWidget* parent = nullptr);

    void setImage(const QString& name, State state = State::Normal);
    void setTitleColor(const QColor& color, State state = State::Normal);
    void setBackgroundColor(const QColor& color);
    QString backgroundHex() const { return background_; }
    void setCornerRadius(qreal radius);
    void setImageInset(int inset);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    State currentState() const;
    QString imageName() const;
    QString titleColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshProperties();

    QHash<State, QString> images_;
    QHash<State, QString> titleColors_;
    QString background_;
    qreal radius_ = 0;
    int inset_ = 0;
    bool selected_ = false;
};

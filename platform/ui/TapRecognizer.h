#pragma once

#include <QObject>
#include <functional>

class QWidget;

// A tap recogniser on any widget: a press and release inside it (children that do not take
// the press themselves count too) runs the action. It lives as long as the widget.
class TapRecognizer : public QObject {
    Q_OBJECT
public:
    static TapRecognizer* attach(QWidget* view, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TapRecognizer(QWidget* view, std::function<void()> action);
    QWidget* view_;
    std::function<void()> action_;
    bool pressed_ = false;
};

#pragma once

#include <QWidget>

class SpinnerView;

// The login spinner: a large white spinner on a dark rounded square, hidden while stopped.
class LoginIndicatorView : public QWidget {
    Q_OBJECT
public:
    explicit LoginIndicatorView(QWidget* parent);

    void start();
    void stop();
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SpinnerView* spinner_;
};

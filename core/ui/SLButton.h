#pragma once

#include "platform/ui/RotatingImageView.h"

#include <QPointer>
#include <QPushButton>

// The follow button: while its command runs it shows a turning mark instead of its title and
// takes no taps.
class SLButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr qint64 turnMs = 400;
    static constexpr int turns = 1000;

    explicit SLButton(QWidget* parent = nullptr);

    void showLoading();
    // Leaves the loading state; `restore` puts the saved title back, otherwise the title stays
    // empty until the caller sets one.
    void hideLoading(bool restore);

    bool isLoading() const { return isLoading_; }
    QString currentText() const { return currentText_; }
    RotatingImageView* imgGear1() const { return imgGear1_; }

private:
    bool isLoading_ = false;
    QString currentText_;
    QPointer<RotatingImageView> imgGear1_;
};

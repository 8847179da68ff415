#pragma once

#include "platform/ui/RotatingImageView.h"

#include <QPointer>
#include <QPushButton>

// The follow button: while its command runs it shows a turning mark instead of its title and
// takes no taps.
class LoadingButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr qint64 turnMs = 400;
    static constexpr int turns = 1000;

    explicit LoadingButton(QWidget* parent = nullptr);

    void startLoading();
    // Leaves the loading state; `restore` puts the saved title back, otherwise the title stays
    // empty until the caller sets one.
    void stopLoading(bool restore);

    bool isLoading() const { return isLoading_; }
    QString currentText() const { return currentText_; }
    RotatingImageView* gearView() const { return gearView_; }

private:
    bool isLoading_ = false;
    QString currentText_;
    QPointer<RotatingImageView> gearView_;
};

#pragma once

#include "core/shell/QVTabBardelegate.h"
#include "core/shell/WeakDelegate.h"
#include "platform/ui/TabBar.h"

#include <QPointer>
#include <QPushButton>

class QLabel;

// The app's tab bar: 61 points high, four items in the outer slots of five, and a raised
// centre button in the middle slot that opens the recorder.
class QVTabBar : public TabBar {
    Q_OBJECT
public:
    static constexpr int height61 = 61;
    static constexpr int plusSize = 70;

    explicit QVTabBar(QWidget* parent = nullptr);

    int barHeight() const override { return height61; }

    void setDelegate(QVTabBardelegate* delegate) { delegate_.set(delegate); }
    QPushButton* plusBtn() const { return plusBtn_; }
    QLabel* backdrop() const { return backdrop_; }

    void plusBtnClick();

protected:
    void layoutItems() override;

private:
    WeakDelegate<QVTabBardelegate> delegate_;
    QPointer<QPushButton> plusBtn_;
    QLabel* backdrop_;
};

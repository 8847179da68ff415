#pragma once

#include "core/shell/MainTabBarDelegate.h"
#include "core/shell/WeakDelegate.h"
#include "platform/ui/TabBar.h"

#include <QPointer>
#include <QPushButton>

class QLabel;

// The app's tab bar: 61 points high, four items in the outer slots of five, and a raised
// centre button in the middle slot that opens the recorder.
class MainTabBar : public TabBar {
    Q_OBJECT
public:
    static constexpr int height61 = 61;
    static constexpr int plusSize = 70;
    // The backdrop's rise around the centre button; the items stand below it.
    static constexpr int riseHeight = 12;

    explicit MainTabBar(QWidget* parent = nullptr);

    int barHeight() const override { return height61; }

    void setDelegate(MainTabBarDelegate* delegate) { delegate_.set(delegate); }
    QPushButton* plusBtn() const { return plusBtn_; }
    QLabel* backdrop() const { return backdrop_; }

    void plusBtnClick();

protected:
    void layoutItems() override;

private:
    WeakDelegate<MainTabBarDelegate> delegate_;
    QPointer<QPushButton> plusBtn_;
    QLabel* backdrop_;
};

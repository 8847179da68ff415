#include "core/shell/MainTabBar.h"

#include "core/shell/MainTabBarDelegate.h"
#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/TabBarButton.h"

#include <QLabel>
#include <QPushButton>

MainTabBar::MainTabBar(QWidget* parent) : TabBar(parent)
{
    setBackgroundColor(Qt::transparent);

    // The backdrop is the bottom-most view: the items, the badges and the button lie over it.
    backdrop_ = new QLabel(this);
    backdrop_->setObjectName("tabBarBackdrop");
    backdrop_->setScaledContents(true);
    const QSize screen = DeviceProfile::screenSize();
    const bool small = screen == QSize(320, 480) || screen == QSize(320, 568);
    backdrop_->setPixmap(small ? ImageAssets::named("bottomTabar.png")
                               : ImageAssets::svg(ImageAssets::pathFor("1.5vdibudanghanglan.svg")));
    backdrop_->lower();

    auto* plus = new QPushButton(this);
    plus->setObjectName("plusBtn");
    plus->setFlat(true);
    plus->setCursor(Qt::PointingHandCursor);
    Look::setTransparentButton(plus);
    plus->setIcon(ImageAssets::named("03jinpai1"));
    plus->setIconSize(QSize(plusSize, plusSize));
    plus->resize(plusSize, plusSize);
    connect(plus, &QPushButton::clicked, this, &MainTabBar::plusBtnClick);
    plusBtn_ = plus;
}

void MainTabBar::plusBtnClick()
{
    if (MainTabBarDelegate* delegate = delegate_.get())
        delegate->recordButtonTapped(this);
}

void MainTabBar::layoutItems()
{
    TabBar::layoutItems();
    backdrop_->setGeometry(0, 0, width(), height61);
    backdrop_->lower();
    if (plusBtn_) {
        const int lift = DeviceProfile::is(414, 736) ? 5 : 4;
        // On a 320-point bar the button keeps to its slot, so it takes no tap meant for a tab.
        const int side = qMin(int(plusSize), width() / 5);
        plusBtn_->setGeometry(width() / 2 - side / 2, height() / 2 - lift - side / 2, side, side);
        plusBtn_->setIconSize(QSize(side, side));
        plusBtn_->raise();
    }
    // Four items in slots 0, 1, 3 and 4 of five; the middle slot is the centre button's. They
    // sit on the backdrop's flat part, below the rise that holds the centre button.
    static const int itemSlots[] = {0, 1, 3, 4};
    const int slotWidth = width() / 5;
    for (int i = 0; i < count() && i < 4; ++i)
        buttonAt(i)->setGeometry(itemSlots[i] * width() / 5, riseHeight, slotWidth, height() - riseHeight);
}

#include "core/ui/BaseViewController.h"

#include "core/ui/Look.h"
#include "helpers/ColorCommon.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TapRecognizer.h"

#include <QLabel>

BaseViewController::BaseViewController(QWidget* parent) : ViewController(parent) {}

void BaseViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    if (NavigationController* nav = navigationController()) {
        nav->navigationBar()->setBarTintColor(colorWithHexColor("#ffffff"));
        QFont titleFont = font();
        titleFont.setPixelSize(19);
        titleFont.setBold(false);
        nav->navigationBar()->setTitleTextAttributes(titleFont, Look::slate);
    }

    // Widgets cannot draw outside their parent, so the container starts where the icon does
    // (10 points left of the bar margin) and the icon and label sit 10 points further in:
    // on screen they land where the arrow and "返回" belong.
    auto* back = new QWidget;
    back->setObjectName("backControl");
    back->setGeometry(-10, 0, 70, 40);
    back->setCursor(Qt::PointingHandCursor);
    auto* arrow = new QLabel(back);
    arrow->setObjectName("backIcon");
    arrow->setGeometry(0, 10, 19, 19);
    arrow->setScaledContents(true);
    arrow->setPixmap(ImageAssets::svg("1.5vfanhui.svg"));
    auto* label = new QLabel(QStringLiteral("返回"), back);
    label->setObjectName("backLabel");
    label->setGeometry(20, 10, 40, 20);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont labelFont = label->font();
    labelFont.setPixelSize(14);
    label->setFont(labelFont);
    Look::setTextColor(label, Look::slate);
    TapRecognizer::attach(back, [this]() { goBack(); });
    navigationItem()->setLeftView(back);

    setBackgroundColor(Look::pageGrey);
}

void BaseViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Replacing the back button does not switch the edge swipe off here, so there is nothing
    // to restore: the swipe keeps popping unless a screen turns it off itself.
}

void BaseViewController::goBack()
{
    if (NavigationController* nav = navigationController())
        nav->popViewController(true);
}

/*
 * Lays the guide's pictures side by side in a paging scroll view when the view loads, with a
 * see-through button over the foot of the last one. Scrolling updates the current page, and a tap
 * on the button is passed to the delegate, if there is one.
 */
#include "core/shell/FirstRunGuideViewController.h"

#include "core/shell/FirstRunGuideViewControllerDelegate.h"
#include "core/shell/PagingScrollView.h"
#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"

#include <QLabel>
#include <QPushButton>

FirstRunGuideViewController::FirstRunGuideViewController(QWidget* parent) : ViewController(parent)
{
    setObjectName("newfeature");
}

QStringList FirstRunGuideViewController::pictureNames()
{
    const bool small = DeviceProfile::is(320, 480) || DeviceProfile::is(320, 568);
    const QString suffix = small ? QStringLiteral("5") : QString();
    // viewDidLoad() indexes this list up to pageCount, so the two must change together.
    return {"guidepageOne" + suffix, "guidepageTwo" + suffix, "guidepageThree" + suffix};
}

void FirstRunGuideViewController::viewDidLoad()
{
    auto* scroll = new PagingScrollView(this);
    scroll->setObjectName("scrollView");
    scroll->setGeometry(rect());
    scrollView_ = scroll;
    const int w = scroll->width();
    const int h = scroll->height();

    auto* content = new QWidget;
    // One strip holds all pages: at a width of 375 it is 1125 wide and the pages start at 0, 375
    // and 750.
    content->resize(pageCount * w, h);
    const QStringList pictures = pictureNames();
    QLabel* last = nullptr;
    for (int i = 0; i < pageCount; ++i) {
        // Filled and cropped about the middle: the artwork keeps its proportions on a screen
        // shorter than it was drawn for, and its button stays inside the start area.
        auto* page = new ImageView(content, ImageView::ContentMode::AspectFill);
        page->setObjectName(QStringLiteral("guidePage%1").arg(i));
        page->setPixmap(ImageAssets::named(pictures[i]));
        page->setGeometry(i * w, 0, w, h);
        last = page;
    }
    // No title, no picture: the start area is the artwork's own "立即体验" on the last page.
    const QSize screen = DeviceProfile::screenSize();
    // As a child of the last page the button scrolls with it and can't be tapped from the earlier
    // ones.
    auto* start = new QPushButton(last);
    start->setObjectName("startButton");
    start->setFlat(true);
    start->setCursor(Qt::PointingHandCursor);
    Look::setTransparentButton(start);
    // In the page's own coordinates: on a screen 667 high the area starts at 517.
    start->setGeometry(0, screen.height() - startAreaHeight, screen.width(), startAreaHeight);
    connect(start, &QPushButton::clicked, this, &FirstRunGuideViewController::startClick);

    scroll->setContent(content, pageCount);
    connect(scroll, &PagingScrollView::didScroll, this, &FirstRunGuideViewController::scrollViewDidScroll);
    scroll->show();
    scroll->setFocus();
}

void FirstRunGuideViewController::scrollViewDidScroll(int offset)
{
    // At least 1, so a view without width can't cause a division by zero.
    const int width = scrollView_ ? qMax(1, scrollView_->width()) : 1;
    // The page changes at the halfway point: at a width of 375, offset 180 is still page 0 and 200
    // is page 1.
    currentPage_ = qRound(double(offset) / width);
}

void FirstRunGuideViewController::startClick()
{
    if (FirstRunGuideViewControllerDelegate* delegate = delegate_.get())
        delegate->firstRunGuideFinished();
}

/*
 * Keeps one page-loading view and one blocking spinner for the whole app, each in a static slot
 * that the functions below share. Showing fills an empty slot and ending clears it. The page view
 * and the spinner are held by QPointer, which turns null when a host takes them down with it, so a
 * later call starts afresh.
 */
#include "core/ui/LoadingOverlays.h"

#include "core/ui/Look.h"
#include "core/ui/PageLoadingView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/OwnedOverlay.h"
#include "platform/ui/SpinnerView.h"
#include "platform/ui/Window.h"

#include <QPointer>

namespace {
QPointer<PageLoadingView>& pageLoadingSlot()
{
    static QPointer<PageLoadingView> view;
    return view;
}

// The overlay lies on the window's overlay layer and the box on its host; the spinner goes
// with the box.
struct BlockingSpinner {
    OwnedOverlay<QWidget> overlay;
    OwnedOverlay<QWidget> box;
    QPointer<SpinnerView> spinner;
};

BlockingSpinner& spinnerSlot()
{
    // Never destroyed: at exit a spinner still up goes with its window, not after the
    // application has gone.
    static auto* spinner = new BlockingSpinner;
    return *spinner;
}
}

void LoadingOverlays::showPageLoading(QWidget* host)
{
    QPointer<PageLoadingView>& view = pageLoadingSlot();
    if (!view) {
        view = new PageLoadingView;
        QObject::connect(view, &PageLoadingView::tappedAway, view, []() { endPageLoading(); });
    }
    view->showOver(host);
}

void LoadingOverlays::endPageLoading()
{
    PageLoadingView* view = pageLoadingSlot().data();
    // The slot is emptied first, so a new show builds its own view while this one waits for
    // deletion.
    pageLoadingSlot() = nullptr;
    if (!view)
        return;
    view->hide();
    view->setParent(nullptr);
    // Deletion is put off because a tap gets here from inside the view's own mouse handler.
    view->deleteLater();
}

PageLoadingView* LoadingOverlays::pageLoading()
{
    return pageLoadingSlot().data();
}

void LoadingOverlays::startBlockingSpinner(QWidget* host)
{
    BlockingSpinner& current = spinnerSlot();
    Window* window = Window::current();
    // The spinner pointer doubles as the showing flag.
    if (current.spinner || !host || !window)
        return;
    auto* overlay = new QWidget;
    overlay->setObjectName("spinnerOverlay");
    overlay->setGeometry(QRect(QPoint(0, 0), DeviceProfile::screenSize()));
    // A clear widget that still takes the touches.
    overlay->setAttribute(Qt::WA_NoSystemBackground);
    overlay->setMouseTracking(true);

    auto* box = new QWidget(host);
    box->setObjectName("spinnerBox");
    // The box sits a little above the middle: on a host 480 high its top is at (480 - 115) / 2 =
    // 182, its centre at 222 instead of 240.
    box->setGeometry((host->width() - 80) / 2, (host->height() - 115) / 2, 80, 80);
    Look::setPanel(box, Look::dim, 3);
    auto* spinner = new SpinnerView(box);
    spinner->setObjectName("spinner");
    spinner->setGeometry(20, 20, 40, 40);
    spinner->setColors({QColor(17, 140, 227)});
    spinner->startAnimation();
    box->show();
    box->raise();
    window->addOverlay(overlay);
    current.overlay.reset(overlay);
    current.box.reset(box);
    current.spinner = spinner;
}

void LoadingOverlays::stopBlockingSpinner()
{
    BlockingSpinner& current = spinnerSlot();
    // An overlay can outlive a spinner that went with its host, so all three are checked before
    // giving up.
    if (!current.spinner && !current.overlay && !current.box)
        return;
    if (current.spinner)
        current.spinner->stopAnimation();
    current.overlay.reset();
    current.box.reset();
}

bool LoadingOverlays::isSpinning()
{
    return !spinnerSlot().spinner.isNull();
}

/*
 * Stands up a signed-in navigation stack in a test window, on which list screens are opened,
 * tapped and pulled. A detail screen asked of VideoDetailOpener comes from the maker the
 * constructor installs, which appends the item to opened and returns a plain controller. That
 * maker is set statically, beyond this object, so the destructor puts an empty one back.
 */
#include "tests/playback/ListScreenHost.h"

#include "core/model/VideoListModel.h"
#include "core/ui/BaseViewController.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/AlertCenter.h"
#include "playback/VideoDetailOpener.h"

namespace {
class MineRoot : public BaseViewController {
    Q_OBJECT
protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        setTitle(QStringLiteral("我的"));
    }
};
}

ListScreenHost::ListScreenHost(const QString& mobile) : nav(new MainNavigationController(new MineRoot))
{
    MessagingClient::resetForTesting();
    harness.signIn(mobile);
    VideoDetailOpener::setMaker([this](std::shared_ptr<VideoListModel> item) -> ViewController* {
        opened.append(item);
        auto* detail = new BaseViewController;
        detail->setObjectName("VideoDetailViewController");
        return detail;
    });
    window.setRootViewController(nav);
    window.show();
}

ListScreenHost::~ListScreenHost()
{
    // The maker captures this, so it is dropped before settle() runs anything still pending.
    VideoDetailOpener::setMaker({});
    harness.settle();
    MessagingClient::resetForTesting();
}

void ListScreenHost::finishTransitions()
{
    // The sum leaves time for a push, a present, or one after the other.
    harness.advance(NavigationController::transitionMs + Window::presentMs);
    nav->finishTransition();
}

bool ListScreenHost::tapRow(TableView* table, int row)
{
    TableViewCell* cell = table->cellForRow(IndexPath::forRow(row));
    if (!cell)
        return false;
    // Left of the middle, clear of the pictures on the right.
    const bool tapped = driver.tap(cell, QPoint(30, cell->height() / 2));
    finishTransitions();
    return tapped;
}

void ListScreenHost::pullDown(TableView* table)
{
    // Back to the top first, as a user would scroll.
    table->scrollBy(-100000);
    // Mapped to window coordinates, because the driver acts on the window.
    const QPoint top = table->mapTo(&window, QPoint(table->width() / 2, 20));
    driver.drag(top, top + QPoint(0, 200));
    harness.advance(ScrollView::springMs);
}

void ListScreenHost::pullUp(TableView* table)
{
    table->scrollBy(100000);
}

QStringList ListScreenHost::pagesAsked(const QString& command)
{
    // A request lacking info or page_index adds an empty string, so there is one entry per
    // request.
    QStringList pages;
    for (const auto& request : harness.server().received(command))
        pages.append(request.envelope.value("info").toMap().value("page_index").toString());
    return pages;
}

QStringList ListScreenHost::alertTexts() const
{
    QStringList texts;
    for (const AlertSpec& alert : AlertCenter::shared().visible())
        texts.append(alert.message);
    return texts;
}

#include "ListScreenHost.moc"

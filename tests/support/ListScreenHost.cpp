/*
 * Builds on the signed-in mine tab to drive list screens: the video detail route is answered with
 * a blank screen, so a tapped row can be checked by the item it passed. Scroll gestures and the
 * page numbers the server received cover paging.
 */
#include "tests/support/ListScreenHost.h"

#include "core/model/VideoListModel.h"
#include "core/shell/Router.h"
#include "core/ui/BaseViewController.h"
#include "shared/SharedRoutes.h"

ListScreenHost::ListScreenHost(const QString& mobile) : MineTabHost(mobile)
{
    Router::add(SharedRoutes::videoDetail,
                [this](std::shared_ptr<VideoListModel> item, VideoDetailViewControllerDelegate*) -> ViewController* {
                    opened.append(item);
                    auto* detail = new BaseViewController;
                    detail->setObjectName("VideoDetailViewController");
                    return detail;
                });
}

ListScreenHost::~ListScreenHost() {}

void ListScreenHost::pullDown(TableView* table)
{
    // Back to the top first, as a user would scroll.
    table->scrollBy(-100000);
    // Near the right edge, where no row text lies under the thumb.
    const QPoint top = table->mapTo(&window, QPoint(table->width() - 12, 20));
    driver.drag(top, top + QPoint(0, 200));
    // Moves the harness time on by the spring's length after the finger lets go.
    harness.advance(ScrollView::springMs);
}

void ListScreenHost::pullUp(TableView* table)
{
    table->scrollBy(100000);
}

QStringList ListScreenHost::pagesAsked(const QString& command)
{
    // One entry per request received: a repeated page shows twice, and a request without
    // page_index leaves an empty string.
    QStringList pages;
    for (const auto& request : harness.server().received(command))
        pages.append(request.envelope.value("info").toMap().value("page_index").toString());
    return pages;
}

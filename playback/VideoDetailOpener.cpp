#include "playback/VideoDetailOpener.h"

#include "core/model/VideoListModel.h"
#include "core/shell/Router.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shared/SharedRoutes.h"

#include <QPointer>

namespace {
// The rows in view are asked again, so they show their records as they are now.
void redrawRowsInView(QWidget* screen)
{
    for (CollectionView* list : screen->findChildren<CollectionView*>())
        for (const IndexPath& path : list->indexPathsForVisibleItems())
            list->reloadItems(path.section, path.item(), 1);
    for (TableView* list : screen->findChildren<TableView*>())
        for (const IndexPath& path : list->indexPathsForVisibleRows())
            list->reloadRows(path.section, path.row, 1);
}
}

bool VideoDetailOpener::push(NavigationController* navigation, std::shared_ptr<VideoListModel> item,
                             VideoDetailViewControllerDelegate* delegate)
{
    if (!navigation || !item)
        return false;
    const QPointer<ViewController> opener = navigation->topViewController();
    ViewController* screen = Router::open(SharedRoutes::videoDetail, std::move(item), delegate);
    if (!screen)
        return false;
    navigation->pushViewController(screen, true);
    // The detail likes, follows and counts on the list's own record; the list the user comes
    // back to draws its rows again as the detail leaves, before it slides back into view.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(navigation, &NavigationController::stackChanged, screen,
                                   [navigation, screen, opener, connection]() {
                                       if (navigation->viewControllers().contains(screen))
                                           return;
                                       QObject::disconnect(*connection);
                                       if (opener)
                                           redrawRowsInView(opener);
                                   });
    return true;
}

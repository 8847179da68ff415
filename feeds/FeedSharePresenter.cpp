/*
 * Fills the panel before it appears, lays it over the current window if there is one, and raises
 * it last so it covers its siblings.
 */
#include "feeds/FeedSharePresenter.h"

#include "platform/ui/Window.h"
#include "playback/VideoSharePanelView.h"

void FeedSharePresenter::present(VideoSharePanelView* panel, bool own, const std::shared_ptr<VideoListModel>& item,
                                 std::optional<IndexPath> index)
{
    if (!panel || !item)
        return;
    panel->fill(own, item, index);
    if (Window* window = Window::current())
        window->addOverlay(panel);
    panel->show();
    panel->raise();
}

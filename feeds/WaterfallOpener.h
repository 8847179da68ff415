#pragma once

#include <QString>
#include <memory>

class VideoDetailViewControllerDelegate;
class VideoListModel;
class ViewController;

// What a tap in a waterfall opens, pushed onto the host's stack: a video's detail (or the
// "removed" alert when it has no address), a special topic's page, a question's detail.
class WaterfallOpener {
public:
    static const QString removedVideoText;

    // `asVideo` opens every item as a video (the topic page's list).
    static void openItem(ViewController* host, const std::shared_ptr<VideoListModel>& item, bool asVideo,
                         VideoDetailViewControllerDelegate* detailDelegate);
};

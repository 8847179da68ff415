#pragma once

#include <memory>

class NavigationController;
class VideoDetailViewControllerDelegate;
class VideoListModel;

// How the lists open a video on the detail screen (its route).
class VideoDetailOpener {
public:
    // Pushes the detail screen for the item onto the stack, animated; false when nothing opened.
    // A list that reloads when the video is deleted there passes itself as the delegate.
    static bool push(NavigationController* navigation, std::shared_ptr<VideoListModel> item,
                     VideoDetailViewControllerDelegate* delegate = nullptr);
};

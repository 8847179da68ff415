#pragma once

#include <functional>
#include <memory>

class NavigationController;
class VideoDetailViewControllerDelegate;
class VideoListModel;
class ViewController;

// How the lists open a video on the detail screen: the detail screen installs a maker that
// builds it for a feed item (the list's own object, shared). With no maker installed a tap on
// a video opens nothing.
class VideoDetailOpener {
public:
    using Maker = std::function<ViewController*(std::shared_ptr<VideoListModel> item)>;

    static void setMaker(Maker maker);
    static bool hasMaker();
    // Pushes the detail screen for the item onto the stack, animated; false when nothing opened.
    // A list that reloads when the video is deleted there passes itself as the delegate.
    static bool push(NavigationController* navigation, std::shared_ptr<VideoListModel> item,
                     VideoDetailViewControllerDelegate* delegate = nullptr);

private:
    static Maker& maker();
};

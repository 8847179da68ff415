#pragma once

// What the detail screen tells the list that opened it.
class VideoDetailViewControllerDelegate {
public:
    virtual ~VideoDetailViewControllerDelegate() = default;
    // The viewer deleted the video; the list drops it and reloads.
    virtual void reloadFirstPage() = 0;
};

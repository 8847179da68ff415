#pragma once

// What the detail screen tells the list that opened it.
class VedioDetailViewControllerdelegate {
public:
    virtual ~VedioDetailViewControllerdelegate() = default;
    // The viewer deleted the video; the list drops it and reloads.
    virtual void refreshNowPage() = 0;
};

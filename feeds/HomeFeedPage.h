#pragma once

// What the home tab asks of each page it holds.
class HomeFeedPage {
public:
    virtual ~HomeFeedPage() = default;
    // "首页" was tapped again while this page is shown: reload it from the top.
    virtual void refreshCurrentPage() = 0;
    // Only the current page's list scrolls to the top on a status-bar tap.
    virtual void setScrollsToTop(bool on) = 0;
    virtual bool scrollsToTop() const = 0;
};

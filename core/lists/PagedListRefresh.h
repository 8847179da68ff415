#pragma once

#include <functional>

class PagedListBase;
class ScrollView;

// How a list's pull-down header and load-more footer follow its pages: a page taken shows
// (page 0 makes the list open-ended again) and ends the refreshing, an empty later page shows
// that the list is complete, and a page that did not come shows the server's refusal and ends
// the refreshing with the rows as they were.
class PagedListRefresh {
public:
    // `shown` redraws the list after a page was taken; `isShown`, when given, says whether the
    // view shows `list` now (a view that shows one of several lists).
    static void bind(PagedListBase* list, ScrollView* view, std::function<void()> shown,
                     std::function<bool()> isShown = {});
    static void endRefreshing(ScrollView* view);
};

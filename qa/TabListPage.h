#pragma once

#include "core/shell/PagingListScreen.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"

// A list page of the "vu" tab's paging area: it fills a page under the bars, shows the loading
// overlay while it has no rows, reloads from the top on its reload notification, and, when it
// waits for its first visit, loads on the first of those notifications only. An empty page
// after the first steps the page number back and shows that the list is complete.
class TabListPage : public PagingListScreen {
    Q_OBJECT
public:
    struct Notifications {
        QString reload;
        // Empty when the list loads with its view.
        QString firstVisit;
    };

    TabListPage(const QString& tableName, const Notifications& notifications);

protected:
    void viewDidLoad() override;
    QRect tableFrame() const override;
    bool loadsWhenViewLoads() const override { return notifications_.firstVisit.isEmpty(); }
    void sendPage() override;
    void requestEnded() override;

    // Puts a page that arrived into `rows`: page 0 replaces them.
    template <typename Rows> void takePage(Rows& rows, const Rows& page)
    {
        if (page.isEmpty() && page_index_ > 0)
            return pastTheEnd();
        if (page_index_ == 0) {
            rows.clear();
            table()->refreshFooter()->resetNoMoreData();
        }
        rows.append(page);
        redraw();
        endRefreshing();
    }

private:
    void pastTheEnd();
    // Starts the header's refreshing, which asks for page 0.
    void refreshFromTop();

    Notifications notifications_;
};

#pragma once

#include "core/lists/PagingListScreen.h"

// A list page of the "vu" tab's paging area: it fills a page under the bars, shows the loading
// overlay while it has no rows, reloads from the top on its reload notification, and, when it
// waits for its first visit, loads on the first of those notifications only.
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
    void willSendPage(int pageIndex) override;
    void requestEnded() override;

private:
    // Starts the header's refreshing, which asks for page 0.
    void refreshFromTop();

    Notifications notifications_;
};

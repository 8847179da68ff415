#pragma once

#include "tests/support/MineTabHost.h"

#include <QStringList>
#include <memory>

class VideoListModel;

// The mine tab in small with a stand-in detail screen installed: the detail screens the list
// rows open are recorded.
class ListScreenHost : public MineTabHost {
public:
    explicit ListScreenHost(const QString& mobile = QStringLiteral("13800138000"));
    ~ListScreenHost();

    // The items the detail screens were opened with.
    QList<std::shared_ptr<VideoListModel>> opened;

    // The user's gestures on a list: a pull-down and a pull-up to the end.
    void pullDown(TableView* table);
    void pullUp(TableView* table);
    // The page numbers the dev server was asked for, in order.
    QStringList pagesAsked(const QString& command);
};

#pragma once

#include "core/ui/MainNavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"

#include <QStringList>
#include <memory>

class VideoListModel;

// The mine tab in small, signed in, with the messaging client fresh and a stand-in detail screen
// installed: the list screens are pushed over its root as the mine tab pushes them, and the
// detail screens their rows open are recorded.
class ListScreenHost {
public:
    explicit ListScreenHost(const QString& mobile = QStringLiteral("13800138000"));
    ~ListScreenHost();

    TestHarness harness;
    Window window;
    MainNavigationController* nav;
    ScreenDriver driver{&window};
    // The items the detail screens were opened with.
    QList<std::shared_ptr<VideoListModel>> opened;

    template <class Screen>
    Screen* open()
    {
        auto* screen = new Screen;
        nav->pushViewController(screen, false);
        nav->finishTransition();
        return screen;
    }
    void finishTransitions();

    // The user's gestures on a list: a tap on a row, a pull-down and a pull-up to the end.
    bool tapRow(TableView* table, int row);
    void pullDown(TableView* table);
    void pullUp(TableView* table);
    // The page numbers the dev server was asked for, in order.
    QStringList pagesAsked(const QString& command);
    // The alert texts shown now.
    QStringList alertTexts() const;
};

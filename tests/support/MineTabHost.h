#pragma once

#include "core/ui/MainNavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"

#include <QStringList>

// The mine tab in small, signed in with the messaging client fresh: screens are pushed over its
// root as the mine tab pushes them, and driven by the user's gestures.
class MineTabHost {
public:
    explicit MineTabHost(const QString& mobile = QStringLiteral("13800138000"));
    ~MineTabHost();

    TestHarness harness;
    Window window;
    MainNavigationController* nav;
    ScreenDriver driver{&window};

    template <class Screen> Screen* push(Screen* screen)
    {
        nav->pushViewController(screen, false);
        nav->finishTransition();
        return screen;
    }
    template <class Screen> Screen* open() { return push(new Screen); }
    // Ends the pushes, pops and presentations under way.
    void finishTransitions();

    // A tap on a row left of its middle, clear of the pictures and buttons on the right.
    bool tapRow(TableView* table, int row);
    // The alert texts shown now.
    QStringList alertTexts() const;
};

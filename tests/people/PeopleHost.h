#pragma once

#include "core/ui/MainNavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"

#include <QStringList>

// The mine tab in small for the people screens: signed in as account 10001 on Wi-Fi, with the
// person home pages that rows open recorded by user id.
class PeopleHost {
public:
    explicit PeopleHost(const QString& mobile = QStringLiteral("13800138000"));
    ~PeopleHost();

    TestHarness harness;
    Window window;
    MainNavigationController* nav;
    ScreenDriver driver{&window};
    QStringList openedPeople;

    template <class Screen> Screen* push(Screen* screen)
    {
        nav->pushViewController(screen, false);
        nav->finishTransition();
        return screen;
    }
    template <class Screen> Screen* open() { return push(new Screen); }
    void settleTransitions();

    // The "info" of the latest `command` the dev server received.
    QVariantMap lastInfo(const QString& command);
    // Taps the row's middle-left; taps a named child of the row.
    bool tapRow(TableView* table, int row);
    bool tapInRow(TableView* table, int row, const QString& child);
    QStringList alertTexts() const;
    static QStringList toastTexts();
};

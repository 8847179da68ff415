#pragma once

#include "tests/support/MineTabHost.h"

// The mine tab in small for the people screens: signed in on Wi-Fi, with the person home pages
// that rows open recorded by user id.
class PeopleHost : public MineTabHost {
public:
    explicit PeopleHost(const QString& mobile = QStringLiteral("13800138000"));
    ~PeopleHost();

    QStringList openedPeople;

    // The "info" of the latest `command` the dev server received.
    QVariantMap lastInfo(const QString& command);
    // Taps a named child of the row.
    bool tapInRow(TableView* table, int row, const QString& child);
    static QStringList toastTexts();
};

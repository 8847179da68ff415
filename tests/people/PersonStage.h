#pragma once

#include "tests/support/MineTabHost.h"

#include <QVariantMap>

class PersonHomePageViewController;

// A person's page pushed over the mine tab as the app opens it, with a network at hand: the
// pages install their makers, and open() waits until the four lists and the record are in.
class PersonStage {
public:
    PersonStage();
    ~PersonStage();

    MineTabHost host;

    DevServer& server() { return host.harness.server(); }
    // Pushes the page of `userId` ("" for the signed-in user) and waits for its first load.
    PersonHomePageViewController* open(const QString& userId, int homeType = 0);
    // Waits until `command` has been answered `count` times in all.
    bool waitFor(const QString& command, int count = 1);
    // The "info" of the last request of `command`.
    QVariantMap lastInfo(const QString& command);
    // Taps item `index` of the page's segment strip (视频, vu, 粉丝, 关注).
    bool tapSegment(PersonHomePageViewController* page, int index);
    // The segment strip's counts and the text of the placeholder row, as shown.
    QStringList segmentCounts(PersonHomePageViewController* page) const;
    QString placeholderText(PersonHomePageViewController* page) const;
    // Serves `command` with these rows on every page.
    void serveRows(const QString& command, const QVariantList& rows);
};

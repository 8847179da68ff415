#pragma once

#include "platform/foundation/ManualClock.h"
#include "tools/devserver/DevServer.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <functional>
#include <memory>

class QWidget;

// What every test starts from: a fresh app home, the manual clock, an in-process dev server
// that the app points at, an empty session, no alerts, nothing posted.
class TestHarness {
public:
    TestHarness();
    ~TestHarness();

    DevServer& server() { return *server_; }
    // The commands of the envelopes the dev server kept, oldest first.
    QStringList commandsReceived() const;
    ManualClock& clock() { return clock_; }
    QString home() const { return home_.path(); }

    // Moves the manual clock; due work, queued main-thread work and finished requests run.
    void advance(qint64 ms) { clock_.advance(ms); }
    // Lets real network traffic to the dev server finish (no clock time passes). The condition
    // ends the wait; the time is only there so a broken test ends, and it is long enough for a
    // machine at many times its cores' load (a test function has 300 s in all).
    static constexpr int patience = 60000;
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = patience);
    // Waits on the real media engine (its status, frames shown, its position, its end). It
    // decodes in real time, and a loaded machine stretches that without bound, so the condition
    // alone ends the wait; the bound is there for a hang only: ten minutes, ten times the longest
    // a whole clip's test took alone at a load of 42 on eight cores (such tests take the long
    // limits of tests/CMakeLists.txt, so this bound is reached first and names the wait).
    static constexpr int enginePatience = 600000;
    static bool waitForEngine(const std::function<bool()>& condition) { return waitFor(condition, enginePatience); }
    // Waits until the dev server has had `count` of `command` and every reply has come back and
    // been handled on the main thread.
    bool waitForReplies(const QString& command, int count = 1);
    // Lets every request of the app, and those its replies start (pictures of a list, say), come
    // back and be handled; false when some are still under way after the usual wait.
    bool waitUntilQuiet();
    // Requests of the app whose replies have not come back yet.
    static int requestsUnderWay();
    // Deletes now the widgets whose deletion was posted (deleteLater) outside an event loop.
    static void flushDeletes();
    // Runs queued main-thread work and the global pool's work.
    void settle();

    // The dev server ends and starts again on the same ports, its messaging hub too, keeping its
    // state in `dataFolder` (which a first call moves it to, before anything happened). Empty
    // when it came back, else why not. `whileDown` runs once the old server has let go of its
    // folder and ports (another server process may use them then).
    QString restartServer(const QString& dataFolder, const std::function<void()>& whileDown = {});

    // Signs a sample user in as a login would, without the login screen.
    void signIn(const QString& mobile = QStringLiteral("13800138000"));

    // Saves a picture of the widget as grabs/<name>.png under the build folder.
    static QString grab(QWidget* widget, const QString& name);
    static QString testData(const QString& name);

    // The default screen size, animations that take their time: what every test starts from.
    // The harness resets them when it starts and ends, the test main after every class.
    static void resetScreenAndAnimations();
    // Drops every request still under way, unheard, with the picture loads that wait on them: a
    // test or a relaunch ends without handing its replies to what comes next.
    static void dropRequests();

private:
    QTemporaryDir home_;
    ManualClock clock_;
    std::unique_ptr<DevServer> server_;
};

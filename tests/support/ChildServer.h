#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class DevServer;

// A dev server in a process of its own, as the tests that kill one need: the test program runs
// again as a child (see TestRegistry::addChild), which opens the data folder and port it is given
// and tells the parent on its standard output what it did.
class ChildServer {
public:
    // In the child: opens the data folder of arguments[0] and, when arguments[1] is given, serves
    // on that port. Says "refused <why>" or "port taken" on the standard output and returns false
    // when it cannot.
    static bool open(DevServer& server, const QStringList& arguments);
    // In the parent: starts the child registered as `name` with `arguments`, and returns the first
    // line it says, however long a loaded machine takes to start it.
    static QString start(QProcess& child, const QString& name, const QStringList& arguments);
    // An outage as the user meets one: the process is killed, nothing answers.
    static void kill(QProcess& child);
};

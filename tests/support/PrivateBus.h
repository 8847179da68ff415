#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A D-Bus bus of the test's own: a dbus-daemon started from a configuration written in the
// test's temporary folder (no service folder, so nothing starts on demand), listening there,
// and ended by its process id when the test ends. The machine's buses are never touched.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    bool isRunning() const { return !address_.isEmpty(); }
    QString address() const { return address_; }
    // A new connection to the bus under `name` (each name is one client of the bus).
    QDBusConnection connect(const QString& name) const;

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

/*
 * Starts a dbus-daemon on a socket in a temporary folder and hands out named connections to it.
 * The constructor returns early on a failure and leaves the address empty, which is how isRunning
 * tells. At the end the connections are closed before the daemon is.
 */
#include "tests/support/PrivateBus.h"

#include <QFile>
#include <csignal>

PrivateBus::PrivateBus()
{
    const QString config = folder_.filePath("bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig>\n"
                              "  <type>session</type>\n"
                              "  <listen>unix:path=%1</listen>\n"
                              "  <auth>EXTERNAL</auth>\n"
                              "  <policy context=\"default\">\n"
                              "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                              "    <allow eavesdrop=\"true\"/>\n"
                              "    <allow own=\"*\"/>\n"
                              "  </policy>\n"
                              "</busconfig>\n")
                   .arg(folder_.filePath("bus"))
                   .toUtf8());
    file.close();
    // With --nofork the process started here is the daemon itself, so its process id is the one to
    // signal later.
    daemon_.start("dbus-daemon", {"--config-file=" + config, "--nofork", "--nopidfile", "--print-address=1"});
    if (!daemon_.waitForStarted())
        return;
    // The daemon prints its address once it listens, or ends.
    while (!daemon_.canReadLine()) {
        if (!daemon_.waitForReadyRead(-1))
            return;
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    for (const QString& name : std::as_const(names_))
        QDBusConnection::disconnectFromBus(name);
    // The process id is 0 once the daemon has ended, and kill with 0 would signal the test's own
    // process group.
    if (daemon_.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(daemon_.processId()), SIGTERM);
    // Waited for without a limit, so the daemon is gone before the folder with its socket is
    // removed.
    daemon_.waitForFinished(-1);
}

QDBusConnection PrivateBus::connect(const QString& name) const
{
    const_cast<QStringList&>(names_).append(name);
    return QDBusConnection::connectToBus(address_, name);
}

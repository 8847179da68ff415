/*
 * Runs this test program again as a child process: start passes it --child and a name, and open
 * does the work inside it. open prints only when it fails, so after a success the child has to say
 * a line itself, or start waits until it exits.
 */
#include "tests/support/ChildServer.h"

#include "tools/devserver/DevServer.h"

#include <QCoreApplication>
#include <QTextStream>

bool ChildServer::open(DevServer& server, const QStringList& arguments)
{
    QTextStream out(stdout);
    if (const QString refusal = server.useDataFolder(arguments.value(0)); !refusal.isEmpty()) {
        out << "refused " << refusal << Qt::endl;
        return false;
    }
    if (arguments.size() > 1 && !server.start(quint16(arguments.value(1).toUInt()))) {
        out << "port taken" << Qt::endl;
        return false;
    }
    return true;
}

QString ChildServer::start(QProcess& child, const QString& name, const QStringList& arguments)
{
    child.start(QCoreApplication::applicationFilePath(), QStringList{"--child", name} + arguments);
    // -1 waits without limit; a child that ends in silence makes the second wait fail.
    if (!child.waitForStarted(-1) || !child.waitForReadyRead(-1))
        return QStringLiteral("no word from the child");
    return QString::fromUtf8(child.readLine()).trimmed();
}

void ChildServer::kill(QProcess& child)
{
    child.kill();
    child.waitForFinished(-1);
}

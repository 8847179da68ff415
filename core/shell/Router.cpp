/*
 * Holds the table of makers and the list of expected names behind Router's templates, each built
 * at its first use so that registration from a static initialiser finds them ready.
 */
#include "core/shell/Router.h"

#include <QtGlobal>

namespace {
QStringList& expected()
{
    static QStringList names;
    return names;
}
}

QHash<QString, std::any>& Router::makers()
{
    static QHash<QString, std::any> table;
    return table;
}

void Router::expect(const QStringList& names)
{
    for (const QString& name : names)
        if (!expected().contains(name))
            expected().append(name);
}

QStringList Router::unserved()
{
    // Compares names only; the signature of a maker is checked when open() is called.
    QStringList missing;
    for (const QString& name : expected())
        if (!makers().contains(name))
            missing.append(name);
    return missing;
}

void Router::reportUnserved(const QString& name)
{
    qCritical("No screen for route \"%s\"", qPrintable(name));
}

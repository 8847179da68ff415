/*
 * Tries each place in turn and returns the first symbol that resolves. The pointer alone tells
 * success, since the reason is filled in before the search and not cleared.
 */
#include "platform/foundation/ModuleLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

void* ModuleLoader::entry(const QString& builtPath, const char* symbol, const QString& name, QString& reason)
{
    QStringList places;
    if (QCoreApplication::instance())
        places << QCoreApplication::applicationDirPath() + '/' + QFileInfo(builtPath).fileName();
    places << builtPath;
    reason = QStringLiteral("the %1 module is missing").arg(name);
    for (const QString& place : places) {
        if (!QFileInfo::exists(place))
            continue;
        // The QLibrary object going out of scope does not unload the module, so the returned
        // address stays valid.
        QLibrary library(place);
        if (void* found = reinterpret_cast<void*>(library.resolve(symbol)))
            return found;
        reason = QStringLiteral("the %1 module cannot be loaded: %2").arg(name, library.errorString());
    }
    qWarning("%s", qPrintable(reason));
    return nullptr;
}

/*
 * Makes Chinese the default locale and installs Qt's translator for it, once for the application.
 */
#include "platform/ui/SystemLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool SystemLanguage::install()
{
    // Stays null after a failure, so a later call tries again.
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    // Comes before load(), whose QLocale() takes this default; it stays set when loading fails.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    return true;
}

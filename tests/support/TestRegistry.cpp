/*
 * Collects test classes and child programs as factories and functions, and holds the main() that
 * runs them. With --child and a name, main() runs that one function and returns its code;
 * otherwise it builds each test object in turn, runs those that match and adds up the failures.
 */
#include "tests/support/TestRegistry.h"

#include "app/config/LumekoIdentity.h"
#include "core/app/AppStartup.h"
#include "tests/support/RealMediaLock.h"
#include "tests/support/TestHarness.h"

#include <QApplication>
#include <QTest>
#include <memory>

std::vector<TestRegistry::Factory>& TestRegistry::factories()
{
    // Built on first use, so add() works even from static initialisers in other files, whose order
    // C++ leaves open.
    static std::vector<Factory> all;
    return all;
}

int TestRegistry::add(Factory factory)
{
    factories().push_back(std::move(factory));
    return int(factories().size());
}

std::map<QString, TestRegistry::Child>& TestRegistry::children()
{
    static std::map<QString, Child> all;
    return all;
}

int TestRegistry::addChild(const QString& name, Child child)
{
    // A second child of the same name replaces the first.
    children()[name] = std::move(child);
    return int(children().size());
}

int main(int argc, char* argv[])
{
    LumekoIdentity::install();
    // Must come before QApplication, which picks its platform plugin as it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("quorvalabs");
    QCoreApplication::setApplicationName("lumeko-tests");
    AppStartup::applyAppearance();
    // "-functions"-style arguments go to each class; a class name as first argument picks one.
    QStringList args = app.arguments();
    if (args.size() > 2 && args[1] == QLatin1String("--child")) {
        const auto child = TestRegistry::children().find(args[2]);
        return child == TestRegistry::children().end() ? 2 : child->second(args.mid(3));
    }
    QString only;
    if (args.size() > 1 && !args[1].startsWith('-')) {
        only = args[1];
        // Taken out because QTest would read the class name as the name of a test function.
        args.removeAt(1);
    }
    int failures = 0;
    int run = 0;
    for (const auto& factory : TestRegistry::factories()) {
        std::unique_ptr<QObject> test(factory());
        if (!only.isEmpty() && only != QLatin1String(test->metaObject()->className()))
            continue;
        ++run;
        // Noted before the class runs, so the verdict afterwards can take the earlier state into
        // account.
        const bool engineLoaded = RealMediaLock::engineLoaded();
        failures += QTest::qExec(test.get(), args);
        if (const QString broken = RealMediaLock::verdict(test->metaObject()->className(), engineLoaded);
            !broken.isEmpty()) {
            qCritical("%s", qPrintable(broken));
            ++failures;
        }
        TestHarness::resetScreenAndAnimations();
    }
    if (run == 0) {
        // A CTest entry whose class is gone or renamed must fail, not pass with nothing run.
        qCritical("no test class named %s in this program", qPrintable(only));
        return 1;
    }
    // Folded to 0 or 1, since a raw count of 256 would wrap to a passing exit status on many
    // systems.
    return failures == 0 ? 0 : 1;
}

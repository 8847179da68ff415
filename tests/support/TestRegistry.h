#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

// Test classes register themselves; one main runs them all, so a folder is one program.
class TestRegistry {
public:
    using Factory = std::function<QObject*()>;
    static std::vector<Factory>& factories();
    static int add(Factory factory);

    // Programs a test starts as a child process of its own test program (to kill it midway):
    // `<test program> --child NAME ARGUMENTS...` runs the one added under NAME.
    using Child = std::function<int(const QStringList& arguments)>;
    static std::map<QString, Child>& children();
    static int addChild(const QString& name, Child child);
};

#define LUMEKO_TEST(Class) static const int lumekoRegistered##Class = TestRegistry::add([] { return new Class; });

#pragma once

#include <QObject>
#include <functional>
#include <vector>

// Test classes register themselves; one main runs them all, so a folder is one program.
class TestRegistry {
public:
    using Factory = std::function<QObject*()>;
    static std::vector<Factory>& factories();
    static int add(Factory factory);
};

#define LUMEKO_TEST(Class) static const int lumekoRegistered##Class = TestRegistry::add([] { return new Class; });

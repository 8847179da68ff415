#pragma once

#include <QString>

// Finds a module of the program's own and the one function it shows: next to the program first
// (a packaged app), then where the build put it. Modules are never unloaded.
class ModuleLoader {
public:
    // The entry, or null with `reason` saying why (and a warning saying the same).
    static void* entry(const QString& builtPath, const char* symbol, const QString& name, QString& reason);
};

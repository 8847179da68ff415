#pragma once

#include "platform/foundation/AppIdentity.h"

// Who the app is to the platform: its name, the LUMEKO_ environment variables, lumeko.conf, the
// configuration defaults that ship inside the program, and the archiver name its stored files
// have always carried. The program and the tests install it first thing.
class LumekoIdentity {
public:
    static AppIdentity identity();
    static void install();
};

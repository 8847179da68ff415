#pragma once

#include "core/accounts/ProfileCompletionSeed.h"
#include "core/shell/Route.h"

#include <QStringList>

class ViewController;

// The routes of the account screens whose arguments only they know.
struct AccountRoutes {
    // The profile completion step after a first sign-in (people).
    static const Route<ViewController*(const ProfileCompletionSeed& seed)> profileCompletion;

    static QStringList names();
};

/*
 * Defines the profile completion route and gives its name in a list.
 */
#include "core/accounts/AccountRoutes.h"

const Route<ViewController*(const ProfileCompletionSeed&)>
    AccountRoutes::profileCompletion(QStringLiteral("profileCompletion"));

QStringList AccountRoutes::names()
{
    return {profileCompletion.name()};
}

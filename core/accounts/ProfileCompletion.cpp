/*
 * One stored function, replaceable at run time, builds a view controller from a seed; while unset,
 * make returns null.
 */
#include "core/accounts/ProfileCompletion.h"

namespace {
ProfileCompletion::Factory& factory()
{
    static ProfileCompletion::Factory made;
    return made;
}
}

void ProfileCompletion::setFactory(Factory made)
{
    factory() = std::move(made);
}

ViewController* ProfileCompletion::make(const ProfileCompletionSeed& seed)
{
    return factory() ? factory()(seed) : nullptr;
}

/*
 * Keeps the installed clock in an atomic pointer and falls back to one function-local RealClock
 * while that pointer is null.
 */
#include "platform/foundation/Clock.h"

#include "platform/foundation/RealClock.h"

#include <atomic>

namespace {
std::atomic<Clock*> installedClock{nullptr};
}

Clock& Clock::current()
{
    static RealClock real;
    Clock* clock = installedClock.load();
    return clock ? *clock : real;
}

void Clock::install(Clock* clock)
{
    installedClock.store(clock);
}

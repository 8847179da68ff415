#include "platform/foundation/Clock.h"

#include "platform/foundation/RealClock.h"

#include <atomic>

namespace {
std::atomic<Clock*> installed{nullptr};
}

Clock& Clock::current()
{
    static RealClock real;
    Clock* clock = installed.load();
    return clock ? *clock : real;
}

void Clock::install(Clock* clock)
{
    installed.store(clock);
}

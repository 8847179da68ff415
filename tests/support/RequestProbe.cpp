/*
 * Turns the request service's two callbacks into counts and stored results that a test can wait
 * on.
 */
#include "tests/support/RequestProbe.h"

#include "tests/support/TestHarness.h"

void RequestProbe::send(const QVariantMap& envelope, QObject* context)
{
    // Both callbacks hold `this`, so the probe must stay alive until the request ends.
    RequestService::shared().send(
        envelope,
        [this](const QVariantMap& r) {
            ++successes;
            reply = r;
        },
        [this](const QString& e) {
            ++failures;
            error = e;
        },
        context);
}

RequestProbe RequestProbe::run(TestHarness& harness, const QVariantMap& envelope)
{
    RequestProbe probe;
    probe.send(envelope);
    harness.waitFor([&] { return probe.done(); });
    harness.settle();
    return probe;
}

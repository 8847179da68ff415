#pragma once

#include "core/net/RequestService.h"

#include <QVariantMap>

class TestHarness;

// Sends one envelope through the request service and records which callback ran with what.
struct RequestProbe {
    int successes = 0;
    int failures = 0;
    QVariantMap reply;
    QString error;

    void send(const QVariantMap& envelope, QObject* context = nullptr);
    bool done() const { return successes + failures > 0; }
    // Sends and waits for the real loopback round trip to finish.
    static RequestProbe run(TestHarness& harness, const QVariantMap& envelope);
};

#pragma once

#include "platform/media/FakeMediaEngine.h"

// What players get where the real engine's module cannot be loaded: every item fails, as with a
// backend that cannot play it.
class FailingMediaEngine : public FakeMediaEngine {
    Q_OBJECT
public:
    using FakeMediaEngine::FakeMediaEngine;
    void open(const QUrl& url) override;
};

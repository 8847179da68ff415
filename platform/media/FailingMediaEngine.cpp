/*
 * Opens like the fake engine and fails at once, so listeners see Unknown, then Failed.
 */
#include "platform/media/FailingMediaEngine.h"

void FailingMediaEngine::open(const QUrl& url)
{
    FakeMediaEngine::open(url);
    fail();
}

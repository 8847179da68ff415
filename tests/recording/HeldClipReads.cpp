/*
 * Swaps the clip reader's read for one that waits on a condition before doing the real read, and
 * gives the reader its own back on destruction.
 */
#include "tests/recording/HeldClipReads.h"

#include "platform/foundation/Dispatch.h"

HeldClipReads::HeldClipReads()
{
    ClipReader::setReadForTesting([this](const QString& path, bool withFirstFrame) {
        {
            QMutexLocker lock(&mutex_);
            ++waiting_;
            while (!open_)
                if (!released_.wait(&mutex_, 20000))
                    break;
            --waiting_;
        }
        return ClipReader::readNow(path, withFirstFrame);
    });
}

HeldClipReads::~HeldClipReads()
{
    letGo();
    // Held reads still use the mutex and the condition, so they must end before the members go.
    Dispatch::drainGlobal();
    ClipReader::setReadForTesting({});
}

void HeldClipReads::letGo()
{
    QMutexLocker lock(&mutex_);
    open_ = true;
    released_.wakeAll();
}

bool HeldClipReads::holding()
{
    QMutexLocker lock(&mutex_);
    return waiting_ > 0;
}

#pragma once

#include "recording/ClipReader.h"

#include <QMutex>
#include <QWaitCondition>

// Holds every opening of a clip on the pool until let go, as a slow disk or a long clip would,
// so a test sees what a screen does before it knows its clip. Let go when it dies.
class HeldClipReads {
public:
    HeldClipReads();
    ~HeldClipReads();
    void letGo();
    // Whether a read has begun and is being held.
    bool holding();

private:
    QMutex mutex_;
    QWaitCondition released_;
    bool open_ = false;
    int waiting_ = 0;
};

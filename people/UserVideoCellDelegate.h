#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

// Taps on a user-and-video row: the person ("0" from the avatar, "1" from the rest of the
// head) or the video.
class UserVideoCellDelegate {
public:
    virtual ~UserVideoCellDelegate() = default;
    virtual void enterToPerson(const IndexPath& path, const QString& state) = 0;
    virtual void play(const IndexPath& path) = 0;
};

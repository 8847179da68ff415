#pragma once

#include "platform/ui/IndexPath.h"

// Taps on a user-and-video row: the person (from the avatar or the rest of the head) or the
// video.
class UserVideoCellDelegate {
public:
    enum class Place { Avatar, RestOfHead };
    virtual ~UserVideoCellDelegate() = default;
    virtual void openPersonPage(const IndexPath& path, Place place) = 0;
    virtual void play(const IndexPath& path) = 0;
};

#pragma once

#include "platform/ui/IndexPath.h"

class QPushButton;

// What a video row of the following feed tells the feed.
class FollowingFeedCellDelegate {
public:
    // Where the row was tapped: the avatar opens the uploader's page; elsewhere (the header
    // row, the description, the comments or the gifts button) the video's detail page.
    enum class Place { Avatar, Elsewhere };
    virtual ~FollowingFeedCellDelegate() = default;
    virtual void openPersonPage(const IndexPath& path, Place place) = 0;
    virtual void playVideo(const IndexPath& path) = 0;
    virtual void shareVideo(const IndexPath& path) = 0;
    virtual void like(const IndexPath& path, QPushButton* likeButton) = 0;
};

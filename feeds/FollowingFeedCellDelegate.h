#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

class QPushButton;

// What a video row of the following feed tells the feed.
class FollowingFeedCellDelegate {
public:
    virtual ~FollowingFeedCellDelegate() = default;
    // State "0": the avatar (the uploader's page); "1": elsewhere on the header row, the
    // description, the comments or the gifts button (the video's detail page).
    virtual void enterToPerson(const IndexPath& path, const QString& state) = 0;
    virtual void playVideo(const IndexPath& path) = 0;
    virtual void shareVideo(const IndexPath& path) = 0;
    virtual void like(const IndexPath& path, QPushButton* likeButton) = 0;
};

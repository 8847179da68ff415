#pragma once

class QAbstractButton;

// What the detail screen hears from its info row.
class VideoDetailTableViewCellDelegate {
public:
    virtual ~VideoDetailTableViewCellDelegate() = default;
    // A tool-bar button; its tag (1000 like, 1001 received gifts, 1002 send gift) tells which.
    virtual void toolButtonTapped(QAbstractButton* button) = 0;
    virtual void openPersonPage() = 0;
    virtual void playVideo() = 0;
};

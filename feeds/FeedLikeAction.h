#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QPushButton;
class VideoListModel;

// A like from a feed: sends "praisevideodo" for the item (a like, or taking it back when the
// item is liked), and when the server takes it turns the item's state over and moves its count
// by one before `changed` runs. A refusal shows the server's text. The button, which the caller
// disabled, is enabled again after every answer.
class FeedLikeAction {
public:
    static void send(const std::shared_ptr<VideoListModel>& item, QPushButton* button, QObject* context,
                     std::function<void()> changed);
};

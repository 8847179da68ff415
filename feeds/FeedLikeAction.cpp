/*
 * Changes the item only once the server has accepted, so a refusal leaves its state and count
 * alone.
 */
#include "feeds/FeedLikeAction.h"

#include "core/model/VideoListModel.h"
#include "core/net/LikeCommands.h"

#include <QPointer>
#include <QPushButton>

void FeedLikeAction::send(const std::shared_ptr<VideoListModel>& item, QPushButton* button, QObject* context,
                          std::function<void()> changed)
{
    // The button may be destroyed before the answer comes; the guard is then null.
    QPointer<QPushButton> guard = button;
    auto enable = [guard]() {
        if (guard)
            guard->setEnabled(true);
    };
    const bool wasLiked = item->isLiked();
    LikeCommands::setLiked(
        item->video_id.text(), !wasLiked, context,
        [item, wasLiked, enable, changed = std::move(changed)]() {
            item->setLiked(!wasLiked);
            // Taking back a like turns a count of 12 into 11.
            item->praise_count = QString::number(item->praise_count.intValue() + (wasLiked ? -1 : 1));
            enable();
            if (changed)
                changed();
        },
        [enable](const CommandFailure& failure) {
            CommandFailure::showRefusal(failure);
            enable();
        });
}

#pragma once

#include <QString>

class FriendPickerViewControllerDelegate;

// How a friend picker is opened. With a delegate it picks friends to mention; with one of the
// invitation marks it picks the one friend to invite to a topic and posts "mygoodfrend".
struct FriendPickerSettings {
    // Posted by an invitation's "完成", with the friend chosen (none for nobody).
    static inline const QString invitedNotification = QStringLiteral("mygoodfrend");

    // Who opens the picker: the topic chooser (for a new clip or a draft) and the publish screen
    // of a topic's own clip open it to invite; anyone else to mention.
    enum class Opener { Mention, TopicChooser, DraftTopicChooser, TopicPublish };

    FriendPickerViewControllerDelegate* delegate = nullptr;
    Opener opener = Opener::Mention;
};

#pragma once

#include <QString>

class FriendPickerViewControllerDelegate;

// How a friend picker is opened. With a delegate it picks friends to mention; with one of the
// invitation marks it picks the one friend to invite to a topic and posts "mygoodfrend".
struct FriendPickerSettings {
    FriendPickerViewControllerDelegate* delegate = nullptr;
    // "YES" or "indexPath" when the topic chooser opens the picker.
    QString isComeFromChooseTopic;
    // "YES" when the publish screen opens it for its own topic.
    QString comeFromActivityDetail;
};

#pragma once

#include "core/shell/Route.h"
#include "shared/FriendPickerSettings.h"

#include <QStringList>
#include <memory>

class PersonHomePageViewControllerDelegate;
class VideoDetailViewControllerDelegate;
class VideoListModel;
class ViewController;

// The routes of the screens every feature opens, with their arguments: the player's screen
// and two of the people folder's.
struct SharedRoutes {
    // A feed item (the list's own object, shared) on the detail screen; a list that reloads when
    // the video is deleted there passes itself as the delegate (playback).
    static const Route<ViewController*(std::shared_ptr<VideoListModel> item,
                                       VideoDetailViewControllerDelegate* delegate)>
        videoDetail;
    // A person's home page; the id is never empty, the delegate may be null (people).
    static const Route<ViewController*(const QString& userId, PersonHomePageViewControllerDelegate* delegate)>
        personHome;
    // The friend picker (people).
    static const Route<ViewController*(const FriendPickerSettings& settings)> friendPicker;

    static QStringList names();
};

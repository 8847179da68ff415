#pragma once

#include "core/shell/Route.h"
#include "shared/FriendPickerSettings.h"

#include <QStringList>
#include <memory>

class PersonHomePageViewControllerDelegate;
class QWidget;
class StarAskBox;
class UserInfoModel;
class VideoDetailViewControllerDelegate;
class VideoListModel;
class ViewController;

// The routes of the screens every feature opens, with their arguments: the player's screen,
// two of the people folder's, and the Q&A folder's ask box on a star's page.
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
    // The ask box under a star's header texts, a child of `parent` (Q&A).
    static const Route<StarAskBox*(const UserInfoModel& star, QWidget* parent)> askBox;

    static QStringList names();
};

/*
 * Defines the typed routes to the video detail, a person's home page and the friend picker.
 * names() is a list written by hand, so a route added here must be added there too.
 */
#include "shared/PlaybackRoutes.h"

const Route<ViewController*(std::shared_ptr<VideoListModel>, VideoDetailViewControllerDelegate*)>
    PlaybackRoutes::videoDetail(QStringLiteral("videoDetail"));
const Route<ViewController*(const QString&, PersonHomePageViewControllerDelegate*)>
    PlaybackRoutes::personHome(QStringLiteral("personHome"));
const Route<ViewController*(const FriendPickerSettings&)> PlaybackRoutes::friendPicker(QStringLiteral("friendPicker"));

QStringList PlaybackRoutes::names()
{
    return {videoDetail.name(), personHome.name(), friendPicker.name()};
}

#include "shared/SharedRoutes.h"

const Route<ViewController*(std::shared_ptr<VideoListModel>, VideoDetailViewControllerDelegate*)>
    SharedRoutes::videoDetail(QStringLiteral("videoDetail"));
const Route<ViewController*(const QString&, PersonHomePageViewControllerDelegate*)>
    SharedRoutes::personHome(QStringLiteral("personHome"));
const Route<ViewController*(const FriendPickerSettings&)> SharedRoutes::friendPicker(QStringLiteral("friendPicker"));

QStringList SharedRoutes::names()
{
    return {videoDetail.name(), personHome.name(), friendPicker.name()};
}

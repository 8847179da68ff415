/*
 * Defines the four route constants and lists their names; names() reads these objects, so it must
 * run after static initialisation, and a route added here is listed only once names() is extended
 * too.
 */
#include "shared/SharedRoutes.h"

const Route<ViewController*(std::shared_ptr<VideoListModel>, VideoDetailViewControllerDelegate*)>
    SharedRoutes::videoDetail(QStringLiteral("videoDetail"));
const Route<ViewController*(const QString&, PersonHomePageViewControllerDelegate*)>
    SharedRoutes::personHome(QStringLiteral("personHome"));
const Route<ViewController*(const FriendPickerSettings&)> SharedRoutes::friendPicker(QStringLiteral("friendPicker"));
const Route<StarAskBox*(const UserInfoModel&, QWidget*)> SharedRoutes::askBox(QStringLiteral("askBox"));

QStringList SharedRoutes::names()
{
    return {videoDetail.name(), personHome.name(), friendPicker.name(), askBox.name()};
}

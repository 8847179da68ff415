#include "people/PeopleScreens.h"

#include "core/accounts/ProfileCompletion.h"
#include "people/FriendPickerViewController.h"
#include "people/NoticeScreens.h"
#include "people/ProfileEditorViewController.h"
#include "playback/PersonHomePageFactory.h"

void PeopleScreens::install()
{
    NoticeScreens::install();
    PersonHomePageFactory::setPickerMaker([](const FriendPickerSettings& settings) -> ViewController* {
        return new FriendPickerViewController(settings);
    });
    ProfileCompletion::setFactory([](const ProfileCompletionSeed& seed) -> ViewController* {
        auto* editor = new ProfileEditorViewController;
        if (seed.fromSocialAccount) {
            UserInfoModel& record = *editor->model();
            record.user_name = seed.user_name;
            record.portrait_uri = seed.portrait_uri;
            record.user_id = seed.user_id;
        }
        editor->setStatus(QStringLiteral("YES"));
        editor->setIsComeFromFocus(seed.isComeFromFocus);
        return editor;
    });
}

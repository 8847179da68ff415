#include "people/PeopleScreens.h"

#include "core/accounts/ProfileCompletion.h"
#include "people/NoticeScreens.h"
#include "people/ProfileEditorViewController.h"

void PeopleScreens::install()
{
    NoticeScreens::install();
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

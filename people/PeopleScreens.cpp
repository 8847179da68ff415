/*
 * Connects route names to the people screens, so that other parts of the program can open them
 * without including their classes. registerRoutes() adds one factory per route, and Router calls
 * it with the arguments of that route. Each factory returns a newly allocated screen, already
 * configured, and the caller takes it over. The routes have to be registered before the first of
 * them is opened.
 */
#include "people/PeopleScreens.h"

#include "core/accounts/AccountRoutes.h"
#include "core/notices/NoticeRouter.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "people/CommentNoticesViewController.h"
#include "people/FriendPickerViewController.h"
#include "people/InvitationNoticesViewController.h"
#include "people/LikeNoticesViewController.h"
#include "people/MentionNoticesViewController.h"
#include "people/MineCentreViewController.h"
#include "people/NewFansViewController.h"
#include "people/PersonHomePageViewController.h"
#include "people/ProfileEditorViewController.h"
#include "people/SystemNoticesViewController.h"
#include "shared/SharedRoutes.h"

namespace {
// A notice list, in a navigation controller of its own that its back control closes.
template <class Screen> void addNoticeList(const QString& screenName)
{
    // The modal flag is set before the screen is returned, because it decides what the back
    // control does: close the whole presentation or go back one screen. Screen needs a default
    // constructor and setPresentedModally().
    Router::add(ShellRoutes::noticeScreen(screenName), [](const NoticeRoute& route) -> ViewController* {
        auto* screen = new Screen;
        screen->setPresentedModally(route.presentedModally);
        return screen;
    });
}

// Prepares the profile editor as a step of signing in. The two flags are set for every seed, while
// the name, portrait and id are copied only when the seed comes from a social account; otherwise
// the editor keeps the model it was created with.
ViewController* makeProfileCompletion(const ProfileCompletionSeed& seed)
{
    auto* editor = new ProfileEditorViewController;
    if (seed.fromSocialAccount) {
        // A reference, not a copy: the values must land in the editor's own model.
        UserInfoModel& record = *editor->model();
        record.user_name = seed.user_name;
        record.portrait_uri = seed.portrait_uri;
        record.user_id = seed.user_id;
    }
    editor->setCompletesProfile(true);
    editor->setIsComeFromFocus(seed.isComeFromFocus);
    return editor;
}
}

void PeopleScreens::registerRoutes()
{
    Router::add(ShellRoutes::mineTab, []() -> ViewController* { return new MineCentreViewController; });
    Router::add(SharedRoutes::personHome,
                [](const QString& userId, PersonHomePageViewControllerDelegate* delegate) -> ViewController* {
                    auto* page = new PersonHomePageViewController(userId);
                    page->setDelegate(delegate);
                    return page;
                });
    Router::add(SharedRoutes::friendPicker, [](const FriendPickerSettings& settings) -> ViewController* {
        return new FriendPickerViewController(settings);
    });
    Router::add(AccountRoutes::profileCompletion, &makeProfileCompletion);
    addNoticeList<CommentNoticesViewController>(NoticeRouter::commentsScreen);
    // The new fans list is a list of people rather than notices, but it is opened from a notice in
    // the same way and so shares the helper.
    addNoticeList<NewFansViewController>(NoticeRouter::newFansScreen);
    addNoticeList<InvitationNoticesViewController>(NoticeRouter::invitationsScreen);
    addNoticeList<MentionNoticesViewController>(NoticeRouter::mentionsScreen);
    addNoticeList<LikeNoticesViewController>(NoticeRouter::likesScreen);
    addNoticeList<SystemNoticesViewController>(NoticeRouter::systemScreen);
}

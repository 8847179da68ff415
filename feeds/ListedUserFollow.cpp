/*
 * Sends a follow or unfollow request for a listed user and changes the shared record only after
 * the server accepts it.
 */
#include "feeds/ListedUserFollow.h"

#include "core/net/FollowCommands.h"
#include "core/ui/LoadingButton.h"
#include "helpers/SharedHelpers.h"

#include <QPointer>

void ListedUserFollow::send(const std::shared_ptr<ListedUserModel>& user, bool follow, LoadingButton* button,
                            QObject* context, std::function<void()> accepted)
{
    button->startLoading();
    // The button may be deleted while the request runs, so the replies reach it through a guard.
    QPointer<LoadingButton> guard(button);
    FollowCommands::setFollowing(
        user->user_id.text(), follow, context,
        [user, follow, guard, accepted = std::move(accepted)]() {
            // The record changes before accepted() so that the redraw reads the new state.
            user->setFollowed(follow);
            accepted();
            if (guard)
                guard->stopLoading(false);
        },
        [guard](const CommandFailure& failure) {
            if (guard)
                guard->stopLoading(true);
            if (failure.refused())
                SharedHelpers::showMessage(failure.text);
        });
}

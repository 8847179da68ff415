/*
 * Sends a follow or unfollow request and shows its progress on the button that started it. run
 * marks the button through begin, and either answer undoes that through end before the caller's
 * callback or the refusal message. Lists are not touched here: a caller updates its records with
 * apply, usually from that callback.
 */
#include "people/FollowToggle.h"

#include "core/net/FollowCommands.h"
#include "core/ui/LoadingButton.h"

void FollowToggle::run(const UserInfoModel& user, QPushButton* button, Feedback feedback, QObject* context,
                       Applied applied)
{
    // The wish and the id are copied before the request, so the answer does not depend on the user
    // record still existing.
    const bool follow = !user.isFollowed();
    const QString userId = user.user_id.text();
    // The button may be deleted while the request runs; the pointer then turns null and end does
    // nothing.
    QPointer<QPushButton> shown(button);
    begin(button, feedback);
    FollowCommands::setFollowing(
        userId, follow, context,
        [=]() {
            end(shown, feedback, false);
            if (applied)
                applied(userId, follow);
        },
        [=](const CommandFailure& failure) {
            end(shown, feedback, true);
            CommandFailure::showRefusal(failure);
        });
}

void FollowToggle::apply(const QList<UserInfoModelPtr>& users, const QString& userId, bool followed)
{
    for (const UserInfoModelPtr& user : users)
        if (user->user_id.text() == userId)
            user->setFollowed(followed);
}

void FollowToggle::begin(QPushButton* button, Feedback feedback)
{
    if (feedback == Feedback::Disabled)
        button->setEnabled(false);
    else if (auto* loading = qobject_cast<LoadingButton*>(button); loading && feedback == Feedback::Loading)
        loading->startLoading();
}

void FollowToggle::end(const QPointer<QPushButton>& button, Feedback feedback, bool restore)
{
    if (!button)
        return;
    if (feedback == Feedback::Disabled)
        button->setEnabled(true);
    else if (auto* loading = qobject_cast<LoadingButton*>(button.data()); loading && feedback == Feedback::Loading)
        loading->stopLoading(restore);
}

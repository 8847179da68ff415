#pragma once

#include "core/model/UserInfoModel.h"

#include <QPointer>
#include <QPushButton>
#include <functional>

// The follow request every people list sends from a row's button: follow a user the button
// shows as not followed ("+关注"), stop following one shown as followed ("已关注"). The reply
// goes to the user it was sent for, by id, whatever the list shows by then.
class FollowToggle {
public:
    // What the button shows while the request runs.
    enum class Feedback { Loading, Disabled, None };
    // Called once the server agreed: the user's id and whether the viewer now follows them.
    using Applied = std::function<void(const QString& userId, bool followed)>;

    static void run(const UserInfoModel& user, QPushButton* button, Feedback feedback, QObject* context,
                    Applied applied);
    // Sets the follow state on every record of the list with that user id.
    static void apply(const QList<UserInfoModelPtr>& users, const QString& userId, bool followed);

private:
    static void begin(QPushButton* button, Feedback feedback);
    static void end(const QPointer<QPushButton>& button, Feedback feedback, bool restore);
};

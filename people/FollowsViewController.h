#pragma once

#include "people/PeopleListScreen.h"

// "关注": whom a user follows (the signed-in user when no id is set), loaded on every
// appearance. Its rows show an arrow instead of a follow button.
class FollowsViewController : public PeopleListScreen {
    Q_OBJECT
public:
    FollowsViewController();

    QString userStr() const { return userStr_; }
    void setUserStr(const QString& userId) { userStr_ = userId; }

protected:
    void fetchUsers(int pageIndex, const Users::Reply& reply) override;
    FollowToggle::Feedback followFeedback() const override { return FollowToggle::Feedback::Disabled; }
    void dressRow(PersonFollowTableViewCell& cell) const override;

private:
    QString userStr_;
};

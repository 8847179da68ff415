#pragma once

#include "people/PeopleListScreen.h"

// "新的粉丝": the users who began following the signed-in user since the last visit
// ("lastFansTime"). Every page that loads moves that time on and marks the follow notices read.
// Opened from a notice it closes its whole presentation on back.
class NewFansViewController : public PeopleListScreen {
    Q_OBJECT
public:
    NewFansViewController();

    bool presentedModally() const { return presentedModally_; }
    void setPresentedModally(bool presentedModally) { presentedModally_ = presentedModally; }
    void goBack() override;

protected:
    void viewDidLoad() override;
    PersonFollowTableViewCell* makeCell(const QString& identifier) const override;
    FollowToggle::Feedback followFeedback() const override { return FollowToggle::Feedback::None; }
    void fetchUsers(int pageIndex, const Users::Reply& reply) override;
    void requestEnded() override;
    void pageTaken(int pageIndex) override;

private:
    bool presentedModally_ = false;
    // The "lastFansTime" the first page of this load was asked with; its later pages ask the same.
    QString fansTime_;
};

#pragma once

#include "people/PeopleListScreen.h"

// "粉丝": the fans of a user (the signed-in user when no id is set), loaded again on every
// appearance; each page that loads stamps "fans_time".
class FansViewController : public PeopleListScreen {
    Q_OBJECT
public:
    FansViewController();

    QString userStr() const { return userStr_; }
    void setUserStr(const QString& userId) { userStr_ = userId; }

protected:
    void fetchUsers(int pageIndex, const Users::Reply& reply) override;
    void pageTaken(int pageIndex) override;

private:
    QString userStr_;
};

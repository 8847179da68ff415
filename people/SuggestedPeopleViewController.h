#pragma once

#include "people/PeopleListScreen.h"

// Users the server suggests: stars ("明星达人") or people the viewer may like ("可能感兴趣的人").
// A follow from a row loads the list again from the first page, as the server now orders it.
class SuggestedPeopleViewController : public PeopleListScreen {
    Q_OBJECT
public:
    static constexpr int mayLike = 1;
    static constexpr int stars = 2;
    static constexpr qreal suggestionHeight = 54;

    SuggestedPeopleViewController();

    int startType() const { return startType_; }
    // Set before the screen is shown.
    void setStartType(int type) { startType_ = type; }

    int numberOfRows(TableView& table, int section) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void fetchUsers(int pageIndex, const Users::Reply& reply) override;
    PersonFollowTableViewCell* makeCell(const QString& identifier) const override;
    TableViewCell* recordCell(TableView& table, int row) override;
    void followApplied(const QString& userId, bool followed) override;

private:
    int startType_ = mayLike;
};

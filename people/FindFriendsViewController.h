#pragma once

#include "people/PeopleListScreen.h"

class SearchBox;

// "找好友": a search field in the bar that searches users as the viewer types, two entry rows
// to the suggested people, and the results below them. Every search starts at the first page,
// and drops the answer to the one before.
class FindFriendsViewController : public PeopleListScreen {
    Q_OBJECT
public:
    static constexpr qreal entryHeight = 45;

    FindFriendsViewController();

    SearchBox* searchBox() const { return searchBox_; }

    int numberOfSections(TableView& table) override;
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void fetchUsers(int pageIndex, const Users::Reply& reply) override;
    void registerRecordCell(TableView& table) override;
    // Under the two entry rows.
    int recordSection() const override { return 1; }

private:
    void buildSearchBar();
    void textChanged();

    SearchBox* searchBox_ = nullptr;
    // Typing searches only while the screen is shown.
    bool observing_ = false;
};

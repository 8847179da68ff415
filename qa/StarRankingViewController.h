#pragma once

#include "core/net/QuestionCommands.h"
#include "qa/TabListPage.h"

// "人物榜": the stars who answer, as the server ranks them, twenty a page; a row opens the
// star's home page (or the login screen). A refused page steps the page number back, so the
// next pull-up asks for it again.
class StarRankingViewController : public TabListPage {
    Q_OBJECT
public:
    StarRankingViewController();

    const StarRankingPage& stars() const { return stars_; }
    qreal heightForRow(TableView& table, const IndexPath& path) override;

protected:
    int recordCount() const override { return int(stars_.size()); }
    void registerRecordCell(TableView& table) override;
    TableViewCell* recordCell(TableView& table, int row) override;
    void openRecord(int row) override;
    void fetchPage() override;
    void pageNotTaken(const CommandFailure& failure) override;

private:
    StarRankingPage stars_;
};

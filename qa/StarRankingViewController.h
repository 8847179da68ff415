#pragma once

#include "core/net/QuestionCommands.h"
#include "qa/TabListPage.h"

// "人物榜": the stars who answer, as the server ranks them, twenty a page; a row opens the
// star's home page (or the login screen).
class StarRankingViewController : public TabListPage {
    Q_OBJECT
public:
    StarRankingViewController();

    const StarRankingPage& stars() const { return stars_->rows(); }
    qreal heightForRow(TableView& table, const IndexPath& path) override;

protected:
    void registerRecordCell(TableView& table) override;
    TableViewCell* recordCell(TableView& table, int row) override;
    void openRecord(int row) override;

private:
    PagedList<StarRankingModel>* stars_;
};

#pragma once

#include "core/lists/PagingListScreen.h"
#include "core/net/LikeCommands.h"

// "送的赞": the videos the signed-in user liked, page by page; a row opens its video with the
// list's own feed item.
class LikesGivenViewController : public PagingListScreen {
    Q_OBJECT
public:
    LikesGivenViewController();

    TableView* likesTable() const { return table(); }
    const VideoItems& items() const { return items_->rows(); }

protected:
    void registerRecordCell(TableView& table) override;
    TableViewCell* recordCell(TableView& table, int row) override;
    void openRecord(int row) override;

private:
    PagedList<VideoItems::value_type>* items_;
};

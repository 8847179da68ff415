#pragma once

#include "core/lists/PagingListScreen.h"
#include "core/net/GiftCommands.h"

// "所收礼物": the gifts other users gave to the signed-in user's videos, page by page; a row
// opens its video. Every page it loads marks the gift notices read and stamps "gift_time".
class ReceivedGiftViewController : public PagingListScreen {
    Q_OBJECT
public:
    ReceivedGiftViewController();

    TableView* giftsTable() const { return table(); }
    const ReceivedGifts& dataArray() const { return gifts_->rows(); }
    // Opened from a notice.
    bool presentedModally() const { return presentedModally_; }
    void setPresentedModally(bool presentedModally) { presentedModally_ = presentedModally; }

    // Back: a screen opened from a notice closes its whole presentation, otherwise it pops.
    void goBack() override;

protected:
    void registerRecordCell(TableView& table) override;
    TableViewCell* recordCell(TableView& table, int row) override;
    void openRecord(int row) override;
    void willSendPage(int pageIndex) override;
    void requestEnded() override;

private:
    PagedList<ReceivedGifts::value_type>* gifts_;
    bool presentedModally_ = false;
};

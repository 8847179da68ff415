#pragma once

#include "core/net/GiftCommands.h"
#include "core/shell/PagingListScreen.h"

// "所收礼物": the gifts other users gave to the signed-in user's videos, page by page; a row
// opens its video. Every page it loads marks the gift notices read and stamps "gift_time".
class ReceivedGiftViewController : public PagingListScreen {
    Q_OBJECT
public:
    ReceivedGiftViewController();

    TableView* giftsTable() const { return table(); }
    const QList<std::shared_ptr<ReceivedGiftModel>>& dataArray() const { return dataArray_; }
    // "YES" when opened from a notice.
    QString isPush() const { return isPush_; }
    void setIsPush(const QString& isPush) { isPush_ = isPush; }

    void loadLatestData() { reloadFirstPage(); }
    void sendRequestGift();
    // Back: a screen opened from a notice closes its whole presentation, otherwise it pops.
    void goBack() override;

protected:
    int recordCount() const override { return int(dataArray_.size()); }
    void registerRecordCell(TableView& table) override;
    TableViewCell* recordCell(TableView& table, int row) override;
    void openRecord(int row) override;
    void fetchPage() override;
    void requestEnded() override;
    void sendPage() override { sendRequestGift(); }

private:
    void takeGifts(const ReceivedGifts& gifts);

    QList<std::shared_ptr<ReceivedGiftModel>> dataArray_;
    QString isPush_;
};

#pragma once

#include "playback/PlaybackListScreen.h"

#include <QList>
#include <memory>

class VedioListModel;

// "送的赞": the videos the signed-in user liked, page by page; a row opens its video with the
// list's own feed item.
class FaceemotionViewController : public PlaybackListScreen {
    Q_OBJECT
public:
    FaceemotionViewController();

    TableView* emotionTabel() const { return table(); }
    const QList<std::shared_ptr<VedioListModel>>& dataArr() const { return dataArr_; }

    void loadFaceEmotionData() { reloadFirstPage(); }
    void sendRequestfacesent() { requestPage(); }

protected:
    int recordCount() const override { return int(dataArr_.size()); }
    void registerRecordCell(TableView& table) override;
    TableViewCell* recordCell(TableView& table, int row) override;
    void openRecord(int row) override;
    void takeReply(const QVariantMap& reply) override;

private:
    QList<std::shared_ptr<VedioListModel>> dataArr_;
};

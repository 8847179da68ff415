/*
 * Supplies the base list screen with its texts, its cell type and its records. Replies enter
 * through takeReply, which updates dataArr_ and asks for a redraw; recordCell and openRecord then
 * read that list by row, so a row must lie within recordCount().
 */
#include "playback/FaceemotionViewController.h"

#include "categories/TolvanKit.h"
#include "core/model/VedioListModel.h"
#include "core/net/ServerReply.h"
#include "platform/ui/TableView.h"
#include "playback/VideoDetailOpener.h"
#include "playback/sendFaceCell.h"

FaceemotionViewController::FaceemotionViewController()
    : PlaybackListScreen(QStringLiteral("送的赞"), QStringLiteral("emotionTabel"), QStringLiteral("praisesent"),
                         QStringLiteral("去看精彩视频为Ta点赞吧~"))
{
    setObjectName("FaceemotionViewController");
}

void FaceemotionViewController::registerRecordCell(TableView& table)
{
    table.registerClass<sendFaceCell>(sendFaceCell::reuseIdentifier);
}

TableViewCell* FaceemotionViewController::recordCell(TableView& table, int row)
{
    auto* cell = static_cast<sendFaceCell*>(table.dequeueReusableCell(sendFaceCell::reuseIdentifier));
    cell->setsendFaceModel(*dataArr_.at(row));
    return cell;
}

void FaceemotionViewController::openRecord(int row)
{
    VideoDetailOpener::push(navigationController(), dataArr_.at(row));
}

void FaceemotionViewController::takeReply(const QVariantMap& reply)
{
    // Comes before the success test so that a failed request ends the refreshing state too.
    endRefreshing();
    if (!ServerReply::isSuccess(reply)) {
        // A failed first page keeps the rows on screen, so what is shown is still what is held.
        TolvanKit::alertViewMySelf(ServerReply::errtext(reply));
        return;
    }
    // Page 0 is a fresh start and replaces the rows; a later page is added below them. Clearing
    // waits until the reply is known to be good.
    if (page_index_ == 0)
        dataArr_.clear();
    dataArr_.append(VedioListModel::pageItems(reply));
    redraw();
}

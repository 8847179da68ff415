#include "playback/LikesGivenViewController.h"

#include "helpers/SharedHelpers.h"
#include "core/model/VideoListModel.h"
#include "core/net/ServerReply.h"
#include "platform/ui/TableView.h"
#include "playback/VideoDetailOpener.h"
#include "playback/LikeGivenCell.h"

LikesGivenViewController::LikesGivenViewController()
    : PlaybackListScreen(QStringLiteral("送的赞"), QStringLiteral("likesTable"), QStringLiteral("praisesent"),
                         QStringLiteral("去看精彩视频为Ta点赞吧~"))
{
    setObjectName("LikesGivenViewController");
}

void LikesGivenViewController::registerRecordCell(TableView& table)
{
    table.registerClass<LikeGivenCell>(LikeGivenCell::reuseIdentifier);
}

TableViewCell* LikesGivenViewController::recordCell(TableView& table, int row)
{
    auto* cell = static_cast<LikeGivenCell*>(table.dequeueReusableCell(LikeGivenCell::reuseIdentifier));
    cell->setLikeItem(*items_.at(row));
    return cell;
}

void LikesGivenViewController::openRecord(int row)
{
    VideoDetailOpener::push(navigationController(), items_.at(row));
}

void LikesGivenViewController::takeReply(const QVariantMap& reply)
{
    endRefreshing();
    if (!ServerReply::isSuccess(reply)) {
        // A failed first page keeps the rows on screen, so what is shown is still what is held.
        SharedHelpers::showMessage(ServerReply::errtext(reply));
        return;
    }
    if (page_index_ == 0)
        items_.clear();
    items_.append(VideoListModel::pageItems(reply));
    redraw();
}

#include "people/LikesGivenViewController.h"

#include "people/LikeGivenCell.h"
#include "platform/ui/TableView.h"
#include "playback/VideoDetailOpener.h"

LikesGivenViewController::LikesGivenViewController()
    : PagingListScreen(QStringLiteral("送的赞"), QStringLiteral("likesTable"),
                       QStringLiteral("去看精彩视频为Ta点赞吧~")),
      items_(makeList<VideoItems::value_type>([](int pageIndex, const PagedList<VideoItems::value_type>::Reply& reply) {
          LikeCommands::likesGiven(pageIndex, reply.context(), reply.done(), reply.failed());
      }))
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
    cell->setLikeItem(*items().at(row));
    return cell;
}

void LikesGivenViewController::openRecord(int row)
{
    VideoDetailOpener::push(navigationController(), items().at(row));
}

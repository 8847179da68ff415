/*
 * Shows a paged list of videos: fetchPage requests a page, takeItems stores it in items_, and both
 * cells and taps look up their video there by row.
 */
#include "playback/LikesGivenViewController.h"

#include "platform/ui/TableView.h"
#include "playback/LikeGivenCell.h"
#include "playback/VideoDetailOpener.h"

LikesGivenViewController::LikesGivenViewController()
    : PagingListScreen(QStringLiteral("送的赞"), QStringLiteral("likesTable"),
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
    // The cast holds because registerRecordCell registers LikeGivenCell under this same
    // identifier.
    auto* cell = static_cast<LikeGivenCell*>(table.dequeueReusableCell(LikeGivenCell::reuseIdentifier));
    cell->setLikeItem(*items_.at(row));
    return cell;
}

void LikesGivenViewController::openRecord(int row)
{
    VideoDetailOpener::push(navigationController(), items_.at(row));
}

void LikesGivenViewController::fetchPage()
{
    fetchWith<VideoItems>(LikeCommands::likesGiven, [this](const VideoItems& items) { takeItems(items); });
}

void LikesGivenViewController::takeItems(const VideoItems& items)
{
    endRefreshing();
    // Page 0 starts the list afresh, so old rows go; later pages are added behind.
    if (page_index_ == 0)
        items_.clear();
    items_.append(items);
    redraw();
}

#include "playback/ReceivedGiftViewController.h"

#include "core/model/VideoListModel.h"
#include "core/net/GiftCommands.h"
#include "core/ui/PageLoadingView.h"
#include "helpers/SharedHelpers.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "playback/ReceivedGiftCell.h"
#include "playback/VideoDetailOpener.h"

namespace {
const QString giftKind = QStringLiteral("pmsgreceivegift");
}

ReceivedGiftViewController::ReceivedGiftViewController()
    : PagingListScreen(QStringLiteral("所收礼物"), QStringLiteral("giftsTable"), QStringLiteral("暂时没有收到礼物"))
{
    setObjectName("ReceivedGiftViewController");
}

void ReceivedGiftViewController::sendRequestGift()
{
    if (dataArray_.isEmpty())
        PageLoadingView::instance()->showOver(view());
    requestPage();
}

void ReceivedGiftViewController::registerRecordCell(TableView& table)
{
    table.registerClass<ReceivedGiftCell>(ReceivedGiftCell::reuseIdentifier);
}

TableViewCell* ReceivedGiftViewController::recordCell(TableView& table, int row)
{
    auto* cell = static_cast<ReceivedGiftCell*>(table.dequeueReusableCell(ReceivedGiftCell::reuseIdentifier));
    cell->setReceiveGiftModel(*dataArray_.at(row));
    return cell;
}

void ReceivedGiftViewController::openRecord(int row)
{
    auto item = std::make_shared<VideoListModel>();
    item->video_id = dataArray_.at(row)->video_id.text();
    VideoDetailOpener::push(navigationController(), item);
}

void ReceivedGiftViewController::fetchPage()
{
    fetchWith<ReceivedGifts>(GiftCommands::receivedGifts, [this](const ReceivedGifts& gifts) { takeGifts(gifts); });
}

void ReceivedGiftViewController::takeGifts(const ReceivedGifts& gifts)
{
    if (page_index_ == 0)
        dataArray_.clear();
    MessagingClient::sharedClient().clearMessagesUnreadStatus(MessagingMessage::Private, giftKind);
    SharedHelpers::saveLastReadTime(QStringLiteral("gift_time"));
    dataArray_.append(gifts);
    if (!gifts.isEmpty() || page_index_ == 0) {
        redraw();
        endRefreshing();
    } else {
        --page_index_;
        table()->refreshHeader()->endRefreshing();
        table()->refreshFooter()->endRefreshingWithNoMoreData();
    }
}

void ReceivedGiftViewController::requestEnded()
{
    if (PageLoadingView* overlay = PageLoadingView::existing())
        overlay->dismiss();
}

void ReceivedGiftViewController::goBack()
{
    if (isPush_ == QLatin1String("YES"))
        dismissViewController(true);
    else
        PagingListScreen::goBack();
}

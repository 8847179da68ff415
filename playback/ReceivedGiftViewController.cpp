/*
 * Shows the received gifts as a paged table on top of PagingListScreen. The list made in the
 * constructor asks GiftCommands for a page and passes the answer on through its Reply, and the row
 * methods read the records back from dataArray(). willSendPage and requestEnded put up and take
 * down the loading overlay.
 */
#include "playback/ReceivedGiftViewController.h"

#include "core/model/VideoListModel.h"
#include "core/net/GiftCommands.h"
#include "core/session/LastReadStamps.h"
#include "core/ui/LoadingOverlays.h"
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
    : PagingListScreen(QStringLiteral("所收礼物"), QStringLiteral("giftsTable"), QStringLiteral("暂时没有收到礼物")),
      gifts_(makeList<ReceivedGifts::value_type>(
          [](int pageIndex, const PagedList<ReceivedGifts::value_type>::Reply& reply) {
              GiftCommands::receivedGifts(
                  pageIndex, reply.context(),
                  [reply](const ReceivedGifts& gifts) {
                      // Every answer read marks the gift notices read, an empty later page too.
                      if (reply.awaited()) {
                          MessagingClient::shared().clearMessagesUnreadStatus(MessagingMessage::Private, giftKind);
                          LastReadStamps::save(QStringLiteral("gift_time"));
                      }
                      // Reached for an answer that is no longer awaited as well; such an answer
                      // only skips the marking above.
                      reply.take(gifts);
                  },
                  reply.failed());
          }))
{
    setObjectName("ReceivedGiftViewController");
}

void ReceivedGiftViewController::willSendPage(int pageIndex)
{
    Q_UNUSED(pageIndex);
    // Only an empty list gets the overlay, so a refresh or a later page does not cover rows
    // already shown.
    if (recordCount() == 0)
        LoadingOverlays::showPageLoading(view());
}

void ReceivedGiftViewController::registerRecordCell(TableView& table)
{
    table.registerClass<ReceivedGiftCell>(ReceivedGiftCell::reuseIdentifier);
}

TableViewCell* ReceivedGiftViewController::recordCell(TableView& table, int row)
{
    // The cast relies on registerRecordCell having registered ReceivedGiftCell under this same
    // identifier; change the two together.
    auto* cell = static_cast<ReceivedGiftCell*>(table.dequeueReusableCell(ReceivedGiftCell::reuseIdentifier));
    cell->setReceiveGiftModel(*dataArray().at(row));
    return cell;
}

void ReceivedGiftViewController::openRecord(int row)
{
    auto item = std::make_shared<VideoListModel>();
    // Only the video id is filled in; the item's other fields keep their defaults.
    item->video_id = dataArray().at(row)->video_id.text();
    VideoDetailOpener::push(navigationController(), item);
}

void ReceivedGiftViewController::requestEnded()
{
    // Called without checking whether an overlay is up, since willSendPage shows none when there
    // are rows.
    LoadingOverlays::endPageLoading();
}

void ReceivedGiftViewController::goBack()
{
    if (presentedModally_)
        dismissViewController(true);
    else
        PagingListScreen::goBack();
}

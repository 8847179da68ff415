#include "playback/ReceivedGiftViewController.h"

#include "categories/TolvanKit.h"
#include "core/model/VedioListModel.h"
#include "core/net/ServerReply.h"
#include "core/notices/NoticeRouter.h"
#include "core/ui/PayLoadingView.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "playback/GiftCell.h"
#include "playback/ReceiveGiftModel.h"
#include "playback/VideoDetailOpener.h"

namespace {
const QString giftKind = QStringLiteral("pmsgreceivegift");
}

ReceivedGiftViewController::ReceivedGiftViewController()
    : PlaybackListScreen(QStringLiteral("所收礼物"), QStringLiteral("receiveGiftTabel"), QStringLiteral("giftreceived"),
                         QStringLiteral("暂时没有收到礼物"))
{
    setObjectName("ReceivedGiftViewController");
}

void ReceivedGiftViewController::registerNoticeScreen()
{
    NoticeRouter::setScreenFactory(QStringLiteral("ReceivedGiftViewController"), [](const NoticeRoute& route) {
        auto screen = std::make_unique<ReceivedGiftViewController>();
        screen->setIsPush(route.isPush);
        return screen;
    });
}

void ReceivedGiftViewController::sendRequestGift()
{
    if (dataArray_.isEmpty())
        PayLoadingView::defaultIndicatorView()->startAnimationWithView(view());
    requestPage();
}

void ReceivedGiftViewController::registerRecordCell(TableView& table)
{
    table.registerClass<GiftCell>(GiftCell::reuseIdentifier);
}

TableViewCell* ReceivedGiftViewController::recordCell(TableView& table, int row)
{
    auto* cell = static_cast<GiftCell*>(table.dequeueReusableCell(GiftCell::reuseIdentifier));
    cell->setReceiveGiftModel(*dataArray_.at(row));
    return cell;
}

void ReceivedGiftViewController::openRecord(int row)
{
    auto item = std::make_shared<VedioListModel>();
    item->video_id = dataArray_.at(row)->video_id.text();
    VideoDetailOpener::push(navigationController(), item);
}

void ReceivedGiftViewController::takeReply(const QVariantMap& reply)
{
    if (!ServerReply::isSuccess(reply)) {
        // A failed first page keeps the rows on screen, so what is shown is still what is held.
        TolvanKit::alertViewMySelf(ServerReply::errtext(reply));
        endRefreshing();
        return;
    }
    if (page_index_ == 0)
        dataArray_.clear();
    MessagingClient::sharedClient().clearMessagesUnreadStatus(MessagingMessage::Private, giftKind);
    TolvanKit::savecurrentData(QStringLiteral("gift_time"));
    const QVariantList rows = ServerReply::data(reply).value("page_result").toList();
    for (const QVariant& row : rows) {
        auto record = std::make_shared<ReceiveGiftModel>();
        record->setValuesForKeysWithDictionary(row.toMap());
        dataArray_.append(record);
    }
    if (!rows.isEmpty() || page_index_ == 0) {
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
    if (PayLoadingView* overlay = PayLoadingView::existing())
        overlay->stopAnimation();
}

void ReceivedGiftViewController::draftAction()
{
    if (isPush_ == QLatin1String("YES"))
        dismissViewController(true);
    else
        PlaybackListScreen::draftAction();
}

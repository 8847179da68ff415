#include "people/MessageCentreViewController.h"
#include "platform/ui/NavigationController.h"

#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeReadState.h"
#include "core/session/Session.h"
#include "core/ui/Look.h"
#include "people/CommentNoticesViewController.h"
#include "people/InvitationNoticesViewController.h"
#include "people/LikeNoticesViewController.h"
#include "people/MentionNoticesViewController.h"
#include "people/MineCentreTableViewCell.h"
#include "people/NewFansViewController.h"
#include "people/SystemNoticesViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/TableView.h"

namespace {
struct MessageRow {
    const char* title;
    const char* icon;
    const char* event;
    std::function<ViewController*()> make;
};

const QList<MessageRow>& rows()
{
    static const QList<MessageRow> all{
        {"系统消息", "1.5vwodexitongxiaoxi.svg", "消息-系统消息", [] { return new SystemNoticesViewController; }},
        {"新的粉丝", "1.5vxindehaoyou.svg", "消息-新的粉丝", [] { return new NewFansViewController; }},
        {"评论", "1.5vwodexiaoxi.svg", "消息-评论", [] { return new CommentNoticesViewController; }},
        {"@我的", "1.5v@wode.svg", "消息-@我", [] { return new MentionNoticesViewController; }},
        {"收到的赞", "1.5vzan.svg", "消息-收到的赞", [] { return new LikeNoticesViewController; }},
        {"受邀", "1.5vwodeyaoqingsvg.svg", "消息-受邀", [] { return new InvitationNoticesViewController; }},
    };
    return all;
}

const QString messageCellIdentifier = QStringLiteral("messageCell");
}

MessageCentreViewController::MessageCentreViewController()
{
    setObjectName("MessageCentreViewController");
}

void MessageCentreViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    NotificationCenter::shared().addObserver(this, Session::noticesChangedNotification,
                                             [this](const Notification&) { recount(); });
    setTitle(QStringLiteral("消息"));
    const QSize screen = DeviceProfile::screenSize();
    table_ = new TableView(TableView::Style::Grouped, view());
    table_->setObjectName("messageTable");
    table_->setGeometry(0, 64, screen.width(), screen.height() - 64);
    table_->registerClass<MineCentreTableViewCell>(messageCellIdentifier);
    table_->setSeparatorInset(10);
    table_->setSeparatorColor(Look::hairline);
    table_->setBackgroundColor(Look::pageGrey);
    table_->setRowHeight(rowHeight);
    table_->setDataSource(this);
    table_->show();
    table_->reloadData();
}

void MessageCentreViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Not counted again here: back from a list whose reply has not marked its kind read yet, the
    // client still counts that kind, and the badge the tap cleared would come back.
    Analytics::shared().beginLogPageView(QStringLiteral("消息"));
}

void MessageCentreViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    Analytics::shared().endLogPageView(QStringLiteral("消息"));
}

void MessageCentreViewController::setPushNumberArray(const QStringList& counts)
{
    counts_ = counts;
    if (table_)
        table_->reloadData();
}

void MessageCentreViewController::recount()
{
    counts_ = NoticeReadState::unreadCountsByKind();
    if (table_)
        table_->reloadData();
}

int MessageCentreViewController::numberOfRows(TableView& table, int section)
{
    Q_UNUSED(table);
    Q_UNUSED(section);
    return int(rows().size());
}

TableViewCell* MessageCentreViewController::cellForRow(TableView& table, const IndexPath& path)
{
    auto* cell = static_cast<MineCentreTableViewCell*>(table.dequeueReusableCell(messageCellIdentifier));
    const MessageRow& row = rows().at(path.row);
    cell->mineTitleLabel()->setText(QString::fromUtf8(row.title));
    cell->mineCellHeaderImgView()->setPixmap(ImageAssets::svg(QString::fromUtf8(row.icon), QSize(21, 21)));
    cell->setCount(counts_.value(path.row, QStringLiteral("0")));
    return cell;
}

void MessageCentreViewController::didSelectRow(TableView& table, const IndexPath& path)
{
    const MessageRow& row = rows().at(path.row);
    ViewController* list = row.make();
    while (counts_.size() <= path.row)
        counts_.append(QStringLiteral("0"));
    counts_[path.row] = QStringLiteral("0");
    // The list marks its kind read when its first page comes; until then the client still
    // counts it, and any recount (a notice of another kind) would bring the badge back.
    MessagingClient::shared().clearMessagesUnreadStatus(MessagingMessage::Private,
                                                        NoticeKinds::sixCounted().value(path.row));
    navigationController()->pushViewController(list, true);
    Analytics::shared().event(QString::fromUtf8(row.event));
    // Coming back shows the list as it was, not the row still pressed.
    table.deselectRow(path, false);
    table.reloadData();
}

/*
 * Lists topics for a keyword and reports the chosen one to the delegate. Pressing return or
 * pulling down reloads the first page; arriving pages run showTopics, which rebuilds rows_, the
 * list the table reads. Row 0 is the cancel row: a tap there reports and pops, while a tap on a
 * topic first asks about an invitation and continues in invitationAnswered. The delegate is a
 * plain pointer that may be null; a non-null one has to outlive this screen.
 */
#include "recording/ChooseTopicViewController.h"

#include "core/lists/PagedListRefresh.h"
#include "core/net/SearchCommands.h"
#include "core/shell/Router.h"
#include "core/ui/Look.h"
#include "core/ui/OneLineText.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "recording/ChooseTopicViewControllerDelegate.h"
#include "shared/SharedRoutes.h"

#include <QLabel>
#include <QLineEdit>

namespace {
std::shared_ptr<TopicModel> cancelRow()
{
    auto row = std::make_shared<TopicModel>();
    row->activity_name = QStringLiteral("取消专题");
    row->activity_id = QString();
    return row;
}
}

ChooseTopicViewController::ChooseTopicViewController(ChooseTopicViewControllerDelegate* delegate, bool fromDraft,
                                                     QWidget* parent)
    : BaseViewController(parent), delegate_(delegate), fromDraft_(fromDraft),
      topics_(new PagedList<std::shared_ptr<TopicModel>>(
          this, [this](int pageIndex, const PagedList<std::shared_ptr<TopicModel>>::Reply& reply) {
              // The list is created before the search field exists, hence the null check; without
              // a field the keyword is empty.
              SearchCommands::topics(searchField_ ? searchField_->text() : QString(), pageIndex, reply.context(),
                                     reply.done(), reply.failed());
          }))
{
    setObjectName(QStringLiteral("ChooseTopicViewController"));
    // Puts the cancel row in place at once, so row 0 has its meaning even before the first reply.
    rows_.append(cancelRow());
}

// The publish screen beneath hides the bar and the status bar; this screen has both.
void ChooseTopicViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    StatusBar::setHidden(false);
    if (NavigationController* nav = navigationController()) {
        nav->setNavigationBarHidden(false, animated);
        nav->navigationBar()->setTintColor(Qt::white);
    }
}

void ChooseTopicViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("选择参加专题"));
    const QSize screen = DeviceProfile::screenSize();
    table_ = new TableView(TableView::Style::Grouped, this);
    table_->setObjectName(QStringLiteral("tableView"));
    table_->setGeometry(0, 64, screen.width(), screen.height() - 64);
    table_->setRowHeight(44);
    table_->setDataSource(this);
    table_->registerClass<TableViewCell>(QStringLiteral("topicCell"));

    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("searchStrip"));
    strip->resize(screen.width(), 45);
    Look::setBackground(strip, Qt::white);
    auto* box = new QWidget(strip);
    box->setObjectName(QStringLiteral("searchBox"));
    box->setGeometry(10, 5, screen.width() - 20, 35);
    Look::setPanel(box, Look::pageGrey, 5);
    auto* icon = Look::picture(box, QStringLiteral("searchIcon"), QRect(5, 10, 18, 18));
    Look::setPicture(icon, QStringLiteral("1.5vchazhaoda.svg"));
    searchField_ = new QLineEdit(box);
    searchField_->setObjectName(QStringLiteral("textSea"));
    // On a screen 375 wide the box is 355, so the field is 315 wide and ends at 350, 5 short of
    // the box's edge; the 35 on the left leaves room for the icon.
    searchField_->setGeometry(35, 5, box->width() - 30 - 10, 30);
    searchField_->setPlaceholderText(QStringLiteral("搜索专题"));
    Look::setTextLook(searchField_, {Look::slate, Look::pageGrey, 0, 12, true});
    connect(searchField_, &QLineEdit::returnPressed, this, &ChooseTopicViewController::search);
    table_->setTableHeaderView(strip);
    auto* header = new RefreshHeader([this]() { search(); });
    SharedHelpers::setRefreshFrames(header);
    table_->setRefreshHeader(header);
    table_->setRefreshFooter(new RefreshFooter([this]() { loadNextPage(); }));
    table_->show();
    PagedListRefresh::bind(topics_, table_, [this]() { showTopics(); });
    topics_->reloadFirstPage();
}

void ChooseTopicViewController::search()
{
    searchField_->clearFocus();
    topics_->reloadFirstPage();
}

void ChooseTopicViewController::loadNextPage()
{
    topics_->loadNextPage();
}

void ChooseTopicViewController::showTopics()
{
    // Starting afresh keeps one cancel row however many pages have come. Topics without an id are
    // dropped, so a row number does not translate into an index in topics_: ids 7, empty, 9 give
    // the rows cancel, 7, 9.
    rows_ = {cancelRow()};
    for (const std::shared_ptr<TopicModel>& topic : topics_->rows())
        if (!topic->activity_id.isEmpty())
            rows_.append(topic);
    table_->reloadData();
}

int ChooseTopicViewController::numberOfRows(TableView&, int)
{
    return int(rows_.size());
}

TableViewCell* ChooseTopicViewController::cellForRow(TableView& table, const IndexPath& path)
{
    TableViewCell* cell = table.dequeueReusableCell(QStringLiteral("topicCell"));
    // A reused cell already carries its label, found by name; creating one on each call would
    // stack labels.
    auto* label = cell->findChild<QLabel*>(QStringLiteral("topicName"));
    if (!label)
        label = Look::label(cell, QStringLiteral("topicName"),
                            QRectF(15, 0, DeviceProfile::screenSize().width() - 30, 44), Qt::darkGray, 13);
    // Topic names come from the server, and plain text keeps tags in them from being rendered as
    // markup.
    label->setTextFormat(Qt::PlainText);
    if (const auto topic = rows_.value(path.row))
        OneLineText::show(label, topic->activity_name.text());
    return cell;
}

void ChooseTopicViewController::didSelectRow(TableView&, const IndexPath& path)
{
    if (path.row < 0 || path.row >= rows_.size())
        return;
    // Copied, because a search may replace rows_ while the alert waits for its answer.
    const TopicModel topic = *rows_[path.row];
    if (path.row == 0) {
        if (delegate_)
            delegate_->cancelActivity();
        return void(navigationController()->popViewController(true));
    }
    // Button 0 declines and button 1 invites, in the order of the two titles; invitationAnswered
    // relies on that order.
    AlertCenter::shared().show({QStringLiteral("提示"),
                                QStringLiteral("您还想邀请好友来一起参加此专题吗？"),
                                {QStringLiteral("不邀请"), QStringLiteral("邀请")},
                                1000,
                                [self = QPointer(this), topic](int button) {
                                    // The alert may be answered after this screen has been
                                    // destroyed; the QPointer is then null and the answer is
                                    // dropped.
                                    if (self)
                                        self->invitationAnswered(topic, button);
                                }});
}

void ChooseTopicViewController::invitationAnswered(const TopicModel& topic, int button)
{
    // The topic is reported before leaving, so the delegate has it whether the screen pops or the
    // friend picker opens.
    if (delegate_)
        delegate_->topicChosen(topic, button != 0);
    if (button == 0)
        return void(navigationController()->popViewController(true));
    // The picker is pushed on top of this chooser, and opener tells it whether the chooser was
    // working for a draft.
    FriendPickerSettings settings;
    settings.opener =
        fromDraft_ ? FriendPickerSettings::Opener::DraftTopicChooser : FriendPickerSettings::Opener::TopicChooser;
    navigationController()->pushViewController(Router::open(SharedRoutes::friendPicker, settings), true);
}

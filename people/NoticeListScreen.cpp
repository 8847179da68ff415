/*
 * Runs a notice list from request to rows. viewDidLoad() builds the table and asks for the first
 * page; a pull-down asks for it again, and a pull-up asks from the oldest notice held. Both go
 * through sendRequest(), whose reply ends in takePage() or pageFailed(), and each of those closes
 * the loading indicators through endRefreshing(). notices_ is the source for the table's rows, so
 * a change to it has to be followed by a matching table update. An empty list still has one row,
 * the placeholder, which is why the row methods compare path.row with the size of notices_.
 */
#include "people/NoticeListScreen.h"

#include "core/model/VideoListModel.h"
#include "core/net/PushedNoticeCommands.h"
#include "core/notices/NoticeReadState.h"
#include "core/session/Session.h"
#include "core/ui/EmptyListTableViewCell.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "people/NoticeCell.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "playback/VideoDetailOpener.h"

#include <QPointer>

// Only stores the design; the table does not exist until viewDidLoad(), so nothing that touches
// table_ may run before then.
NoticeListScreen::NoticeListScreen(const Design& design) : design_(design) {}

void NoticeListScreen::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(design_.title);
    const QSize screen = DeviceProfile::screenSize();
    table_ = new TableView(TableView::Style::Grouped, view());
    table_->setObjectName(design_.tableName);
    // The table starts 64 below the top and is shortened by the same 64, so its bottom edge meets
    // the bottom of the screen.
    table_->setGeometry(0, 64, screen.width(), screen.height() - 64);
    // The cell is built with the same identifier it is registered under, which is also the one
    // cellForRow() dequeues by.
    table_->registerCell(design_.reuseIdentifier, [this]() { return design_.makeCell(design_.reuseIdentifier); });
    table_->registerClass<EmptyListTableViewCell>(EmptyListTableViewCell::reuseIdentifier);
    table_->setSeparatorColor(Look::hairline);
    table_->setBackgroundColor(Look::pageGrey);
    table_->setDataSource(this);
    auto* header = new RefreshHeader([this]() { loadCommentNetData(); });
    SharedHelpers::setRefreshFrames(header);
    table_->setRefreshHeader(header);
    table_->setRefreshFooter(new RefreshFooter([this]() { loadOlderNotices(); }));
    table_->show();
    table_->reloadData();
    LoadingOverlays::showPageLoading(view());
    loadCommentNetData();
}

void NoticeListScreen::loadCommentNetData()
{
    // The pull-down asks as the first load did, for the newest page: the server answers a time
    // with what was sent at or before it, so the newest time held would never bring anything
    // that arrived since the list opened.
    sendRequest(design_.firstPageHasCursor ? std::optional<QString>(QString()) : std::nullopt, true);
}

// Takes the oldest notice out before asking from its time, because the reply repeats it and it
// would otherwise appear twice. With 15 notices held, 14 stay, and a reply of 15 that begins with
// the repeated one makes 29. An empty list has no time to ask from, so it sends no cursor.
void NoticeListScreen::loadOlderNotices()
{
    std::optional<QString> cursor;
    if (!notices_.isEmpty() && !takenOut_) {
        takenOut_ = notices_.takeLast();
        cursor = takenOut_->send_time.text();
    }
    sendRequest(cursor, false);
}

void NoticeListScreen::sendRequest(const std::optional<QString>& cursor, bool replaces)
{
    // Marking the kind read is the session's: a page that comes after the user left the list
    // still marks it, or the badge the message centre cleared would come back with the next
    // count.
    const QPointer<NoticeListScreen> screen(this);
    // The kind is copied so that the reply can be handled without reading design_, which is gone
    // if the screen has been destroyed by then.
    const QString kind = design_.kind;
    PushedNoticeCommands::pushedNotices(
        kind, cursor, &Session::shared(),
        [screen, kind, replaces](const PushedNoticePage& page) {
            NoticeReadState::markKindRead(kind);
            if (screen)
                screen->takePage(page, replaces);
        },
        [screen](const CommandFailure& failure) {
            if (screen)
                screen->pageFailed(failure);
        });
}

void NoticeListScreen::takePage(const PushedNoticePage& page, bool replaces)
{
    if (replaces)
        notices_.clear();
    // The page has arrived, so the notice taken out is not needed for a rollback. A first page
    // that lands during a pull-up drops it too, so a later failure of that pull-up does not add an
    // old notice to the new list.
    takenOut_.reset();
    const int kept = int(notices_.size());
    notices_.append(page);
    table_->setSeparatorHidden(notices_.isEmpty());
    // With nothing kept, the table's single row was either the placeholder or the one notice taken
    // out, so a full reload is simpler than patching it.
    if (replaces || kept == 0)
        table_->reloadData();
    else
        showAppended(kept);
    endRefreshing();
}

// Brings the table from the rows it shows to the rows now held. After a pull-up from 15 notices,
// kept is 14, shown is 15 and, with a reply of 15, now is 29: row 14 is reloaded and 14 rows are
// inserted at 15. If the reply is empty, now is 14, nothing is reloaded and row 14 is deleted.
void NoticeListScreen::showAppended(int kept)
{
    // Rows before `kept` are unchanged; the table is told only of the rest, so a long list does
    // not measure every row again.
    const int shown = table_->numberOfRows(0);
    const int now = int(notices_.size());
    if (const int changed = qMin(shown, now) - kept; changed > 0)
        table_->reloadRows(0, kept, changed);
    if (now > shown)
        table_->insertRows(0, shown, now - shown);
    else if (now < shown)
        table_->deleteRows(0, now, shown - now);
}

void NoticeListScreen::pageFailed(const CommandFailure& failure)
{
    // The notice a failed pull-up took out goes back, so the rows stay what the list holds.
    if (takenOut_)
        notices_.append(std::exchange(takenOut_, nullptr));
    CommandFailure::showRefusal(failure);
    endRefreshing();
}

// Shared ending of a successful and a failed request. It does not know which control started the
// request, so it closes the page overlay and the header every time, and the footer only if it is
// refreshing.
void NoticeListScreen::endRefreshing()
{
    LoadingOverlays::endPageLoading();
    table_->refreshHeader()->endRefreshing();
    if (table_->refreshFooter()->isRefreshing())
        table_->refreshFooter()->endRefreshing();
}

void NoticeListScreen::goBack()
{
    if (presentedModally_)
        dismissViewController(true);
    else
        BaseViewController::goBack();
}

int NoticeListScreen::numberOfRows(TableView& table, int section)
{
    Q_UNUSED(table);
    Q_UNUSED(section);
    // At least one row is reported, so an empty list has a place for its placeholder.
    return qMax(int(notices_.size()), 1);
}

TableViewCell* NoticeListScreen::cellForRow(TableView& table, const IndexPath& path)
{
    // With an empty list, row 0 is already past the end, which selects the placeholder.
    if (path.row >= notices_.size()) {
        auto* cell =
            static_cast<EmptyListTableViewCell*>(table.dequeueReusableCell(EmptyListTableViewCell::reuseIdentifier));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->titleLabel()->setText(design_.emptyText);
        cell->contentLabel()->clear();
        return cell;
    }
    auto* cell = static_cast<NoticeCell*>(table.dequeueReusableCell(design_.reuseIdentifier));
    cell->fill(*notices_.at(path.row));
    return cell;
}

qreal NoticeListScreen::heightForRow(TableView& table, const IndexPath& path)
{
    // The placeholder is as tall as the table and so fills it.
    if (path.row >= notices_.size())
        return table.height();
    return design_.rowHeight(*notices_.at(path.row));
}

void NoticeListScreen::didSelectRow(TableView& table, const IndexPath& path)
{
    if (path.row < notices_.size())
        openNotice(*notices_.at(path.row));
    // Runs for the placeholder as well, so a tap on it leaves no row selected.
    table.deselectRow(path, true);
}

void NoticeListScreen::openVideo(const QString& videoId)
{
    // The detail screen is handed a model in which only the id has been filled in here.
    auto item = std::make_shared<VideoListModel>();
    item->video_id = videoId;
    VideoDetailOpener::push(navigationController(), item);
}

bool NoticeListScreen::canDeleteRow(TableView&, const IndexPath& path)
{
    // The placeholder has no notice behind it and so cannot be swiped away.
    return path.row < notices_.size();
}

void NoticeListScreen::commitDeleteRow(TableView&, const IndexPath& path)
{
    if (path.row < notices_.size())
        deleteNotice(notices_.at(path.row));
}

// The row goes only once the deletion has succeeded; on failure the list stays as it was.
void NoticeListScreen::deleteNotice(const std::shared_ptr<PushedNoticeModel>& notice)
{
    NoticeReadState::deletePushedNotice(
        *notice,
        [this, notice](const QVariantMap&) {
            // The row is looked up again by the notice's pointer, since rows may have moved while
            // the request ran. If the notice is no longer in the list, for example after a
            // pull-down replaced it, there is nothing to remove.
            const int row = int(notices_.indexOf(notice));
            if (row < 0)
                return;
            notices_.removeAt(row);
            // Removing the last notice leaves the row count at 1, because the placeholder takes
            // its place. Deleting a row would contradict that count, so the table is reloaded
            // instead.
            if (notices_.isEmpty()) {
                table_->setSeparatorHidden(true);
                table_->reloadData();
            } else {
                table_->deleteRows(0, row, 1);
            }
        },
        [](const QString&) {}, this);
}

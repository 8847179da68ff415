#include "core/lists/PagingListScreen.h"

#include "core/lists/PagedListRefresh.h"
#include "core/ui/EmptyListTableViewCell.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

PagingListScreen::PagingListScreen(const QString& title, const QString& tableName, const QString& emptyTitle)
    : title_(title), tableName_(tableName), emptyTitle_(emptyTitle)
{
}

void PagingListScreen::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(title_);
    table_ = new TableView(TableView::Style::Grouped, view());
    table_->setObjectName(tableName_);
    table_->setGeometry(tableFrame());
    table_->setSeparatorColor(Look::hairline);
    table_->setBackgroundColor(Look::pageGrey);
    table_->setRowHeight(rowHeight);
    table_->setDataSource(this);
    registerRecordCell(*table_);
    table_->registerClass<EmptyListTableViewCell>(EmptyListTableViewCell::reuseIdentifier);

    auto* header = new RefreshHeader([this]() { reloadFirstPage(); });
    SharedHelpers::setRefreshFrames(header);
    table_->setRefreshHeader(header);
    table_->setRefreshFooter(new RefreshFooter([this]() { loadNextPage(); }));
    table_->show();
    redraw();
    if (loadsWhenViewLoads())
        reloadFirstPage();
}

QRect PagingListScreen::tableFrame() const
{
    const QSize screen = DeviceProfile::screenSize();
    return QRect(0, 64, screen.width(), screen.height() - 64);
}

void PagingListScreen::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Rows shown to whoever was signed in before go before they are seen again.
    if (pages_ && pages_->reloadIfViewerChanged())
        redraw();
}

void PagingListScreen::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    endRefreshing();
}

void PagingListScreen::reloadFirstPage()
{
    if (pages_)
        pages_->reloadFirstPage();
}

void PagingListScreen::loadNextPage()
{
    if (pages_)
        pages_->loadNextPage();
}

void PagingListScreen::watch(PagedListBase* list)
{
    connect(list, &PagedListBase::requestEnded, this, [this]() { requestEnded(); });
    connect(list, &PagedListBase::pageTaken, this, [this](int pageIndex) {
        pageTaken(pageIndex);
        showFooterState();
    });
    connect(list, &PagedListBase::noMorePages, this, [this, list]() {
        if (!table_ || list != pages_)
            return;
        table_->refreshHeader()->endRefreshing();
        showFooterState();
    });
    connect(list, &PagedListBase::pageFailed, this, [this](int pageIndex, const CommandFailure& failure) {
        // A failed first page keeps the rows on screen, so what is shown is still what is held.
        CommandFailure::showRefusal(failure);
        endRefreshing();
        pageNotTaken(pageIndex, failure);
    });
}

void PagingListScreen::showList(PagedListBase* list)
{
    pages_ = list;
    showFooterState();
}

// The footer speaks for the list shown: another tab's list may answer meanwhile.
void PagingListScreen::showFooterState()
{
    if (!table_)
        return;
    if (pages_ && pages_->isComplete())
        table_->refreshFooter()->endRefreshingWithNoMoreData();
    else
        table_->refreshFooter()->resetNoMoreData();
}

void PagingListScreen::pageTaken(int pageIndex)
{
    if (!table_)
        return;
    if (pageIndex == 0 || !insertLastPage())
        redraw();
    endRefreshing();
}

// A later page goes under the rows the table already holds, and only its rows are measured: a
// page costs the same however many came before it. Unless the table holds exactly the rows
// before the page (not another list's, not the empty row, no row gone unannounced), it is
// given all the rows again.
bool PagingListScreen::insertLastPage()
{
    if (!pages_ || pages_ != tableList_)
        return false;
    const auto [first, end] = pages_->lastPageRows();
    const int section = recordSection();
    if (first == 0 || end <= first || recordCount() != end || numberOfRows(*table_, section) != end
        || table_->numberOfSections() != numberOfSections(*table_) || table_->numberOfRows(section) != first)
        return false;
    table_->insertRows(section, first, end - first);
    return true;
}

void PagingListScreen::endRefreshing()
{
    PagedListRefresh::endRefreshing(table_);
}

void PagingListScreen::redraw()
{
    // The empty row stands alone, without a separator.
    table_->setSeparatorHidden(recordCount() == 0);
    table_->reloadData();
    tableList_ = pages_;
}

int PagingListScreen::numberOfRows(TableView& table, int section)
{
    Q_UNUSED(table);
    Q_UNUSED(section);
    return qMax(recordCount(), 1);
}

TableViewCell* PagingListScreen::cellForRow(TableView& table, const IndexPath& path)
{
    if (path.row < recordCount())
        return recordCell(table, path.row);
    auto* cell =
        static_cast<EmptyListTableViewCell*>(table.dequeueReusableCell(EmptyListTableViewCell::reuseIdentifier));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->titleLabel()->setText(emptyTitle_);
    cell->contentLabel()->clear();
    return cell;
}

qreal PagingListScreen::heightForRow(TableView& table, const IndexPath& path)
{
    Q_UNUSED(path);
    return recordCount() == 0 ? table.height() : rowHeight;
}

qreal PagingListScreen::heightForHeader(TableView& table, int section)
{
    Q_UNUSED(table);
    Q_UNUSED(section);
    return 0.01;
}

void PagingListScreen::didSelectRow(TableView& table, const IndexPath& path)
{
    if (path.row >= recordCount())
        return;
    openRecord(path.row);
    table.deselectRow(path, true);
}

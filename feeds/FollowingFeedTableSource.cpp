/*
 * Feeds the table from the screen's list, with one section per item and a single row in each.
 * Heights are worked out once by measureItem and stored on the item; heightForRow only reads them
 * back. The list is read live from the screen, so the table must be reloaded after each change to
 * it.
 */
#include "feeds/FollowingFeedTableSource.h"

#include "core/model/VideoListModel.h"
#include "core/ui/RowHeights.h"
#include "feeds/FollowingFeedActions.h"
#include "feeds/FollowingFeedCell.h"
#include "feeds/FollowingFeedViewController.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TableView.h"
#include "shared/QuestionTableViewCell.h"

namespace {
int screenWidth()
{
    return DeviceProfile::screenSize().width();
}
}

// The screen creates this object in its own initialiser list, so only the pointers may be stored
// here; the screen isn't ready for use yet. As the QObject parent it also deletes this object.
FollowingFeedTableSource::FollowingFeedTableSource(FollowingFeedViewController* screen, FollowingFeedActions* actions)
    : QObject(screen), screen_(screen), actions_(actions)
{
}

// Measured while the reply is read, on the pool, so a row's height is never measured again.
void FollowingFeedTableSource::measureItem(VideoListModel& item)
{
    const int w = screenWidth();
    // cellHeight means two things: for a video just the description's height, for a question the
    // height of the whole row. heightForRow must tell the kinds apart in the same way.
    item.cellHeight = item.kind() == VideoListModel::Kind::Video
        ? float(FollowingFeedCell::descriptionHeight(item.video_note.text(), w))
        : float(RowHeights::questionTextHeight(item.question_text.text(), w, false) + RowHeights::questionRowBase);
}

void FollowingFeedTableSource::attach(TableView* table)
{
    table->registerClass<FollowingFeedCell>(FollowingFeedCell::reuseIdentifier);
    table->registerClass<QuestionTableViewCell>(QuestionTableViewCell::reuseIdentifier);
    table->setDataSource(this);
}

int FollowingFeedTableSource::numberOfSections(TableView&)
{
    return int(screen_->items().size());
}

int FollowingFeedTableSource::numberOfRows(TableView&, int)
{
    return 1;
}

TableViewCell* FollowingFeedTableSource::cellForRow(TableView& table, const IndexPath& path)
{
    const auto item = screen_->itemAt(path.section);
    if (item && item->kind() == VideoListModel::Kind::Video) {
        // The cast relies on attach having registered this class under the same identifier.
        auto* cell = static_cast<FollowingFeedCell*>(table.dequeueReusableCell(FollowingFeedCell::reuseIdentifier));
        cell->setDelegate(actions_);
        cell->setItem(path, *item, true);
        return cell;
    }
    auto* cell = static_cast<QuestionTableViewCell*>(table.dequeueReusableCell(QuestionTableViewCell::reuseIdentifier));
    cell->setDelegate(actions_);
    // A section without an item still needs a cell, so an unfilled question row is returned;
    // heightForRow gives it height 0.
    if (item)
        cell->setItem(*item, path);
    return cell;
}

qreal FollowingFeedTableSource::heightForRow(TableView&, const IndexPath& path)
{
    const auto item = screen_->itemAt(path.section);
    if (!item)
        return 0;
    return item->kind() == VideoListModel::Kind::Video ? FollowingFeedCell::rowHeight(item->cellHeight, screenWidth())
                                                       : item->cellHeight;
}

qreal FollowingFeedTableSource::heightForHeader(TableView&, int section)
{
    // Between two sections a footer of 5 and a header of 5 add up to 10, the same as the space
    // above the first one.
    return section == 0 ? 10 : 5;
}

qreal FollowingFeedTableSource::heightForFooter(TableView&, int)
{
    return 5;
}

void FollowingFeedTableSource::didSelectRow(TableView&, const IndexPath& path)
{
    actions_->payOrOpenQuestion(path);
}

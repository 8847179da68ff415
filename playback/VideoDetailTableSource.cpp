/*
 * Feeds the detail screen's table from the loaders and lists that the screen holds, keeping no
 * copy of the comments. Section 0 has the single info row and section 1 one row for each comment
 * of the current type. Taps inside the cells go to the shared actions object, while row taps,
 * deletions and the header's button are handled here. attach() comes first, since dequeuing relies
 * on its registrations and deletion reloads the table it stores.
 */
#include "playback/VideoDetailTableSource.h"

#include "core/model/VideoListModel.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "platform/ui/TableView.h"
#include "playback/CommentInputBar.h"
#include "playback/CommentTypeChooser.h"
#include "playback/DetailPlayerHost.h"
#include "playback/VideoCommentLists.h"
#include "playback/VideoCommentTableViewCell.h"
#include "playback/VideoDetailHeaderView.h"
#include "playback/VideoDetailInfoActions.h"
#include "playback/VideoDetailTableViewCell.h"
#include "playback/VideoDetailViewController.h"
#include "playback/VideoInfoLoader.h"

#include <QLabel>
#include <QPushButton>

VideoDetailTableSource::VideoDetailTableSource(VideoDetailViewController* screen, VideoDetailInfoActions* actions)
    : QObject(screen), screen_(screen), actions_(actions)
{
}

void VideoDetailTableSource::attach(TableView* table)
{
    table_ = table;
    table->setDataSource(this);
    table->registerClass<VideoDetailTableViewCell>(VideoDetailTableViewCell::reuseIdentifier);
    table->registerClass<VideoCommentTableViewCell>(VideoCommentTableViewCell::reuseIdentifier);
}

VideoDetailTableViewCell* VideoDetailTableSource::infoCell() const
{
    // Null before attach(), and also when the table has no cell of this type for the row, so
    // callers must check.
    return table_ ? qobject_cast<VideoDetailTableViewCell*>(table_->cellForRow(IndexPath::forRow(0))) : nullptr;
}

int VideoDetailTableSource::numberOfSections(TableView&)
{
    return 2;
}

int VideoDetailTableSource::numberOfRows(TableView&, int section)
{
    return section == 0 ? 1 : int(screen_->comments()->currentComments().size());
}

qreal VideoDetailTableSource::heightForRow(TableView&, const IndexPath& path)
{
    // The note and the invitation flag must be the same values the cell is filled with in
    // cellForRow, or the row height and its contents drift apart.
    if (path.section == 0)
        return VideoDetailTableViewCell::rowHeight(screen_->videoInfo()->noteStr(),
                                                   !screen_->model()->senAndReArray.isEmpty());
    const QList<CommentInfoModel>& list = screen_->comments()->currentComments();
    // The 50 is added to the height stored with the comment, so a stored 20 gives a row of 70. An
    // index past the end gets 0 instead of reading outside the list.
    return path.row < list.size() ? list[path.row].cellHeight + 50 : 0;
}

qreal VideoDetailTableSource::heightForHeader(TableView&, int section)
{
    // The info section has no header view, so its header height is kept practically nil;
    // viewForHeader returns null for it.
    return section == 0 ? 0.01 : VideoDetailHeaderView::headerHeight;
}

qreal VideoDetailTableSource::heightForFooter(TableView&, int)
{
    return 0.01;
}

TableViewCell* VideoDetailTableSource::cellForRow(TableView& table, const IndexPath& path)
{
    const VideoCommentLists* comments = screen_->comments();
    const QList<CommentInfoModel>& list = comments->currentComments();
    // A comment row needs a usable video and an index still inside the list. Any other request
    // falls through to the info cell type, so an outdated index still gets a cell back.
    if (screen_->videoIsOk() && path.section == 1 && path.row < list.size()) {
        // The cast relies on attach() having registered this class under the same identifier.
        auto* row = static_cast<VideoCommentTableViewCell*>(
            table.dequeueReusableCell(VideoCommentTableViewCell::reuseIdentifier));
        row->setBackgroundColor(Look::pageGrey);
        row->setSelectionStyle(TableViewCell::SelectionStyle::None);
        const bool star = comments->commentType() == VideoCommentLists::StarComments;
        row->setValueForCell(list[path.row], star ? "topVip" : "topNomarl", path);
        row->setDelegate(actions_);
        return row;
    }
    auto* cell =
        static_cast<VideoDetailTableViewCell*>(table.dequeueReusableCell(VideoDetailTableViewCell::reuseIdentifier));
    // The cell goes back unfilled while the video is not usable, or when it merely stands in for a
    // comment row that is gone.
    if (!screen_->videoIsOk() || path.section != 0)
        return cell;
    cell->setValueForCell(*screen_->model(), screen_->videoInfo()->noteStr());
    cell->setDelegate(actions_);
    LoadingButton* follow = cell->likeBtn();
    // Cells are reused and filled repeatedly. Without dropping the earlier connection, a button
    // filled three times would call likeBtnClick three times for one tap.
    follow->disconnect(actions_);
    connect(follow, &QPushButton::clicked, actions_, [this, follow]() { actions_->likeBtnClick(follow); });
    // Done after each fill of the info cell, so the player ends up above the cell's video area
    // again.
    screen_->playerHost()->raiseOverVideoArea();
    return cell;
}

void VideoDetailTableSource::didSelectRow(TableView&, const IndexPath& path)
{
    const QList<CommentInfoModel>& list = screen_->comments()->currentComments();
    // Taps on the info row and on comments no longer in the list are ignored before any login is
    // asked for.
    if (path.section != 1 || path.row >= list.size())
        return;
    if (!screen_->requireLogin())
        return;
    screen_->commentBar()->replyTo(screen_->comments()->currentComments()[path.row]);
}

QWidget* VideoDetailTableSource::viewForHeader(TableView&, int section)
{
    if (section != 1)
        return nullptr;
    CommentTypeChooser* chooser = screen_->commentTypes();
    auto* header = new VideoDetailHeaderView(screen_->comments()->commentHeaderText(), chooser->isOpen());
    // Each request builds a new header, so these point to the latest one. They are QPointers and
    // turn null when the table destroys it.
    commentNumberLabel_ = header->commentNumberLabel();
    commentHeader_ = header;
    // The chooser is the connection's context, so the click is disconnected if the chooser goes
    // away first.
    connect(header->commentBtn(), &QPushButton::clicked, chooser,
            [this, chooser]() { chooser->open(screen_->hostWindow()); });
    return header;
}

bool VideoDetailTableSource::canEditRow(const IndexPath& path) const
{
    // Whether the viewer may delete the comment is decided by the comment lists; the info row is
    // excluded here.
    return path.section == 1 && screen_->comments()->canDelete(path.row);
}

void VideoDetailTableSource::commitDeleteRow(const IndexPath& path)
{
    // Checked again at commit time, because this method is public and the list may have changed
    // since the row was offered for deletion.
    if (!canEditRow(path))
        return;
    screen_->comments()->deleteComment(path.row);
    // The reload follows the removal, so the row count and heights are read from the shortened
    // list.
    table_->reloadData();
}

bool VideoDetailTableSource::canDeleteRow(TableView&, const IndexPath& path)
{
    return canEditRow(path);
}

void VideoDetailTableSource::commitDeleteRow(TableView&, const IndexPath& path)
{
    commitDeleteRow(path);
}

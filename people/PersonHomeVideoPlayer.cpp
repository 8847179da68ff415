/*
 * Plays one video at a time inside its table row. play records the row's path, and videoArea turns
 * that path into the current cell's view whenever the host asks. Each scroll of the table either
 * moves the player to the row's present cell or releases it.
 */
#include "people/PersonHomeVideoPlayer.h"

#include "core/model/VideoListModel.h"
#include "core/net/VideoCommands.h"
#include "helpers/SharedHelpers.h"
#include "people/PersonPageVideoTableViewCell.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/TableView.h"
#include "playback/DetailPlayerHost.h"
#include "playback/InlinePlayerView.h"

PersonHomeVideoPlayer::PersonHomeVideoPlayer(TableView* table, QWidget* page, QObject* parent)
    : QObject(parent), table_(table), page_(page), host_(new DetailPlayerHost([this]() { return videoArea(); }, this))
{
    connect(table_, &TableView::scrolled, this, &PersonHomeVideoPlayer::followPlayingRow);
}

QWidget* PersonHomeVideoPlayer::videoArea() const
{
    auto* cell =
        playingPath_ ? qobject_cast<PersonPageVideoTableViewCell*>(table_->cellForRow(*playingPath_)) : nullptr;
    return cell ? cell->videoView() : nullptr;
}

void PersonHomeVideoPlayer::play(const VideoListModel& video, const IndexPath& path)
{
    const QString address = video.playAddress();
    if (address.isEmpty())
        return SharedHelpers::showMessage(QStringLiteral("暂没有此资源"));
    // Set before the host plays, because videoArea finds the cell through this path.
    playingPath_ = path;
    if (!host_->play(address))
        return;
    if (host_->player()->videoUrl() != address)
        host_->player()->setVideoUrl(address);
    VideoCommands::addPlayCount(video.video_id.text(), this, {}, {});
}

void PersonHomeVideoPlayer::release()
{
    host_->releasePlayer();
    playingPath_.reset();
}

void PersonHomeVideoPlayer::followPlayingRow()
{
    InlinePlayerView* player = host_->player();
    if (!player || !player->parentWidget() || !playingPath_)
        return;
    auto* cell = qobject_cast<PersonPageVideoTableViewCell*>(table_->cellForRow(*playingPath_));
    const qreal areaHeight = cell ? cell->videoView()->height() : 0;
    // The row's top in the page's coordinates: a row at 900, scrolled by 700 in a table at y = 0,
    // gives 200.
    const qreal top = table_->rectForRow(*playingPath_).top() - table_->contentOffset().y() + table_->y();
    // With a video area 200 high, the player is released once the top is under -136 or below the
    // page's bottom.
    if (!cell || top - 64 < -areaHeight || top > page_->height()) {
        Dispatch::main(this, [this]() { release(); });
        return;
    }
    // Cells are reused, so the row may come back in another one. A player that isn't embedded is
    // left where it is.
    if (player->screenType() == InlinePlayerView::Embedded && player->parentWidget() != cell->videoView())
        player->returnTo(cell->videoView());
}

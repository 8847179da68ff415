#pragma once

#include "platform/ui/IndexPath.h"

#include <QObject>
#include <optional>

class DetailPlayerHost;
class TableView;
class VideoListModel;
class QWidget;

// The one inline player of a person's video list: it plays a row's video in that row, follows
// the row while the list scrolls, and stops once the row leaves the screen.
class PersonHomeVideoPlayer : public QObject {
    Q_OBJECT
public:
    // `page` is the screen's view: a row above its bars or below its bottom is off screen.
    PersonHomeVideoPlayer(TableView* table, QWidget* page, QObject* parent);

    DetailPlayerHost* host() const { return host_; }
    bool isPlaying(const IndexPath& path) const { return playingPath_ && *playingPath_ == path; }
    std::optional<IndexPath> playingPath() const { return playingPath_; }

    void play(const VideoListModel& video, const IndexPath& path);
    void release();

private:
    void followPlayingRow();
    QWidget* videoArea() const;

    TableView* table_;
    QWidget* page_;
    DetailPlayerHost* host_;
    std::optional<IndexPath> playingPath_;
};

#pragma once

#include "platform/qtmedia/VideoFrameConverter.h"

#include <QImage>
#include <QObject>
#include <QThread>
#include <QVideoFrame>
#include <atomic>

class QVideoSink;

// Takes a player's decoded frames on a thread of its own and hands them on as pictures.
//
// The GStreamer backend passes each frame from its streaming thread to the thread its video sink
// lives in and waits at most 300 ms for that thread to take it; a frame not taken in time stops
// the pipeline with "Internal data stream error". With the sink on the main thread a valid clip
// failed whenever the main thread was slow for a moment (a loaded machine, a long layout or grab,
// the previous large frame still being converted), the large clips first. Here the sink's thread
// does nothing but keep the newest frame; its picture is made once the backend has been let go.
// Frames that come faster than pictures can be made are skipped: the newest is always shown.
class VideoFrameReceiver : public QObject {
    Q_OBJECT
public:
    explicit VideoFrameReceiver(QObject* parent = nullptr);
    ~VideoFrameReceiver() override;

    // The sink to give the player. The player must let go of it before the receiver ends.
    QVideoSink* sink() const { return sink_; }

    // Frames taken before this call are not handed on (the player was given another item).
    void dropPending() { ++generation_; }

Q_SIGNALS:
    // On the receiver's own (the owner's) thread.
    void pictureReady(const QImage& picture);

private:
    void frameArrived(const QVideoFrame& frame, quint64 generation);
    void makePicture();

    QThread thread_;
    QVideoSink* sink_;
    std::atomic<quint64> generation_{0};
    // Used on the frames' thread only.
    VideoFrameConverter converter_;
    QVideoFrame newest_;
    quint64 newestGeneration_ = 0;
    bool pictureQueued_ = false;
};

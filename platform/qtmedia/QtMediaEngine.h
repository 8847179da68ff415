#pragma once

#include "platform/media/MediaEngine.h"
#include "platform/qtmedia/VideoFrameReceiver.h"

#include <QPointer>

class QMediaPlayer;

// The real engine: QMediaPlayer on the GStreamer backend (chosen explicitly, so playback does
// not change with what else is installed), frames taken on a thread of their own and converted
// on the CPU so they can be drawn by a plain widget, also off screen. Sound goes to the default output
// where the machine has one; a machine without sound plays the picture all the same.
//
// Over HTTP the backend says the media is loaded before it knows the duration; Ready waits for
// the duration (or, for a stream of unknown length, for a second of frames), and a duration that
// changes later is announced with durationChanged.
class QtMediaEngine : public MediaEngine {
    Q_OBJECT
public:
    explicit QtMediaEngine(QObject* parent = nullptr);
    ~QtMediaEngine() override;

    void open(const QUrl& url) override;
    QUrl url() const override { return url_; }
    Status status() const override { return status_; }
    double duration() const override;
    double position() const override;
    bool isPlaying() const override;
    void play() override;
    void pause() override;
    void seek(double seconds, SeekDone done = {}) override;
    void cancelPendingSeeks() override;
    std::pair<double, double> bufferedRange() const override;
    void release() override;

private:
    void setStatus(Status status);
    void mediaStatusChanged();
    void becomeReadyWhenKnown(bool frameArrived);
    void pictureReady(QImage picture);

    QMediaPlayer* player_;
    VideoFrameReceiver* frames_;
    // Degrees clockwise that a local clip's track asks the player to turn its pictures.
    int rotation_ = 0;
    QUrl url_;
    Status status_ = Status::Unknown;
    bool loaded_ = false;
    static constexpr int framesOfALiveStream = 30;
    int framesWithoutDuration_ = 0;
    QList<SeekDone> seeks_;
    quint64 seekGeneration_ = 0;
};

#pragma once

#include "platform/media/MediaEngine.h"

#include <QList>
#include <QPointer>

// A media engine that tests script: the item turns ready or failed when told, the position
// moves with the app's Clock while playing, the end of the item comes when the position
// reaches the duration, seeks complete on the next turn of the main loop. Every engine made
// through the factory it installs is kept in made().
class FakeMediaEngine : public MediaEngine {
    Q_OBJECT
public:
    explicit FakeMediaEngine(QObject* parent = nullptr);
    ~FakeMediaEngine() override;

    // Makes create() answer with fake engines until uninstall().
    static void install();
    static void uninstall();
    static QList<QPointer<FakeMediaEngine>>& made();
    static FakeMediaEngine* last();

    void open(const QUrl& url) override;
    QUrl url() const override { return url_; }
    Status status() const override { return status_; }
    double duration() const override { return duration_; }
    double position() const override;
    bool isPlaying() const override { return playing_; }
    void play() override;
    void pause() override;
    void seek(double seconds, SeekDone done = {}) override;
    void cancelPendingSeeks() override;
    std::pair<double, double> bufferedRange() const override { return buffered_; }
    void release() override;

    // Script.
    void becomeReady(double durationSeconds);
    void fail();
    // A ready item whose length becomes known or changes now.
    void changeDuration(double seconds);
    void setBuffered(double start, double length);
    // Jumps the position without a seek (as playback would).
    void setPosition(double seconds);
    // Whether seeks wait for completeSeeks() instead of the next turn of the main loop.
    void setHoldSeeks(bool hold) { holdSeeks_ = hold; }
    void completeSeeks();

    int openCount() const { return openCount_; }
    int seekCount() const { return int(seeks_.size()); }
    double lastSeek() const { return lastSeek_; }
    bool released() const { return released_; }
    void pushFrame(const QImage& frame) { Q_EMIT frameReady(frame); }

private:
    void settlePosition();
    void armEnd();
    void disarmEnd();

    struct PendingSeek {
        double to;
        SeekDone done;
    };

    QUrl url_;
    Status status_ = Status::Unknown;
    double duration_ = qQNaN();
    double base_ = 0;
    qint64 playStartMs_ = 0;
    bool playing_ = false;
    std::pair<double, double> buffered_{0, 0};
    QList<PendingSeek> seeks_;
    bool holdSeeks_ = false;
    double lastSeek_ = -1;
    int openCount_ = 0;
    bool released_ = false;
    Clock::TaskId endTask_ = 0;
};

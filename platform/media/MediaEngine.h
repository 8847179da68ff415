#pragma once

#include "platform/foundation/Clock.h"

#include <QImage>
#include <QObject>
#include <QUrl>
#include <functional>

// What the players need of a media framework: one item at a time from a URL, its status,
// duration and position, play and pause, seeks with completion, the buffered range, the end of
// the item, position ticks on the main thread at an interval the player chooses (on the app's
// Clock), and decoded frames for the view that shows them.
//
// Engines are made through create(), so tests can put the scriptable fake in place of the real
// one (setFactory).
class MediaEngine : public QObject {
    Q_OBJECT
public:
    enum class Status { Unknown, Ready, Failed };
    using SeekDone = std::function<void(bool finished)>;
    using Factory = std::function<MediaEngine*(QObject* parent)>;

    explicit MediaEngine(QObject* parent = nullptr);
    ~MediaEngine() override;

    static MediaEngine* create(QObject* parent);
    // nullptr goes back to the real engine.
    static void setFactory(Factory factory);

    // An address string as the players take it: text containing "http" is percent-escaped
    // (UTF-8) before parsing, any other text is parsed unchanged (a bare path has no scheme and
    // never becomes ready).
    static QUrl urlFromAddress(const QString& address);

    // Replaces the current item; status goes back to Unknown and statusChanged says so at once.
    virtual void open(const QUrl& url) = 0;
    virtual QUrl url() const = 0;
    virtual Status status() const = 0;
    // Seconds; NaN while unknown.
    virtual double duration() const = 0;
    virtual double position() const = 0;
    virtual bool isPlaying() const = 0;
    // 1 while playing, 0 otherwise.
    double rate() const { return isPlaying() ? 1.0 : 0.0; }
    virtual void play() = 0;
    virtual void pause() = 0;
    // `done` runs on the main thread once the new position holds (false when a later seek or
    // a cancel overtook it).
    virtual void seek(double seconds, SeekDone done = {}) = 0;
    virtual void cancelPendingSeeks() = 0;
    // Start and length of the first buffered range, in seconds.
    virtual std::pair<double, double> bufferedRange() const = 0;
    // Stops, drops the item and cancels loading; no signal follows.
    virtual void release() = 0;

    // Position ticks every `ms` of Clock time while an item is open (the first one after `ms`);
    // 0 or less stops them.
    void setTickInterval(qint64 ms);
    qint64 tickInterval() const { return tickMs_; }

Q_SIGNALS:
    void statusChanged(MediaEngine::Status status);
    // The duration changed after the item became ready (a stream that learnt its length late).
    void durationChanged();
    void bufferedChanged();
    void endOfItem();
    void positionTick(double seconds);
    void frameReady(const QImage& frame);

protected:
    void stopTicks();

private:
    void armTick();

    qint64 tickMs_ = 0;
    Clock::TaskId tickTask_ = 0;
};

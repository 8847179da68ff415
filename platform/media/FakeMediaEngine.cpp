/*
 * Simulates playback by arithmetic on the Clock, with no decoding. The position is a base plus the
 * time since that base was set, counted only while a ready item plays. One Clock task stands for
 * the end of the item and is armed again when playback starts or the position or duration changes.
 * Seeks gather in a list and are completed together.
 */
#include "platform/media/FakeMediaEngine.h"

#include "platform/foundation/Dispatch.h"

#include <cmath>

FakeMediaEngine::FakeMediaEngine(QObject* parent) : MediaEngine(parent)
{
    made().append(this);
}

FakeMediaEngine::~FakeMediaEngine()
{
    disarmEnd();
}

void FakeMediaEngine::install()
{
    made().clear();
    MediaEngine::setFactory([](QObject* parent) { return new FakeMediaEngine(parent); });
}

void FakeMediaEngine::uninstall()
{
    MediaEngine::setFactory({});
    made().clear();
}

QList<QPointer<FakeMediaEngine>>& FakeMediaEngine::made()
{
    static QList<QPointer<FakeMediaEngine>> engines;
    return engines;
}

FakeMediaEngine* FakeMediaEngine::last()
{
    // The list holds guarded pointers, so this can be null even when engines were made: the last
    // one may have been destroyed.
    return made().isEmpty() ? nullptr : made().last().data();
}

void FakeMediaEngine::open(const QUrl& url)
{
    disarmEnd();
    cancelPendingSeeks();
    url_ = url;
    ++openCount_;
    released_ = false;
    // playing_ is left alone, so an engine that was playing carries on with the new item as soon
    // as becomeReady() is called.
    status_ = Status::Unknown;
    duration_ = qQNaN();
    base_ = 0;
    playStartMs_ = Clock::current().nowMs();
    buffered_ = {0, 0};
    Q_EMIT statusChanged(status_);
}

double FakeMediaEngine::position() const
{
    if (!playing_ || status_ != Status::Ready)
        return base_;
    // A base of 10 s set 2500 ms ago gives 12.5 s, or 12 s when the item is 12 s long.
    const double moved = base_ + double(Clock::current().nowMs() - playStartMs_) / 1000.0;
    return std::isfinite(duration_) ? std::min(moved, duration_) : moved;
}

// Call this before changing playing_. After the change, pause() would lose the time just played
// and play() would count the time spent paused.
void FakeMediaEngine::settlePosition()
{
    base_ = position();
    playStartMs_ = Clock::current().nowMs();
}

void FakeMediaEngine::play()
{
    if (playing_ || released_)
        return;
    settlePosition();
    playing_ = true;
    armEnd();
}

void FakeMediaEngine::pause()
{
    settlePosition();
    playing_ = false;
    disarmEnd();
}

void FakeMediaEngine::seek(double seconds, SeekDone done)
{
    settlePosition();
    lastSeek_ = seconds;
    seeks_.append({seconds, std::move(done)});
    if (!holdSeeks_)
        Dispatch::main(this, [this] { completeSeeks(); });
}

void FakeMediaEngine::completeSeeks()
{
    // The list is emptied first, so a callback may seek again without disturbing this loop. Two
    // seeks in one turn post two tasks: the first moves to the later target and answers false,
    // then true; the second finds nothing and returns.
    const QList<PendingSeek> pending = std::exchange(seeks_, {});
    if (pending.isEmpty())
        return;
    base_ = std::max(0.0, pending.last().to);
    playStartMs_ = Clock::current().nowMs();
    armEnd();
    for (int i = 0; i < pending.size(); ++i)
        if (pending[i].done)
            pending[i].done(i == pending.size() - 1);
}

void FakeMediaEngine::cancelPendingSeeks()
{
    const QList<PendingSeek> pending = std::exchange(seeks_, {});
    for (const PendingSeek& seek : pending)
        if (seek.done)
            seek.done(false);
}

void FakeMediaEngine::release()
{
    setTickInterval(0);
    disarmEnd();
    // Dropped without calling their callbacks, unlike in cancelPendingSeeks().
    seeks_.clear();
    playing_ = false;
    released_ = true;
    url_ = QUrl();
}

void FakeMediaEngine::becomeReady(double durationSeconds)
{
    duration_ = durationSeconds;
    status_ = Status::Ready;
    // The clock starts here, so time spent waiting for the item does not count as playback.
    playStartMs_ = Clock::current().nowMs();
    armEnd();
    Q_EMIT statusChanged(status_);
}

void FakeMediaEngine::changeDuration(double seconds)
{
    duration_ = seconds;
    armEnd();
    Q_EMIT durationChanged();
}

void FakeMediaEngine::fail()
{
    status_ = Status::Failed;
    playing_ = false;
    disarmEnd();
    Q_EMIT statusChanged(status_);
}

void FakeMediaEngine::setBuffered(double start, double length)
{
    buffered_ = {start, length};
    Q_EMIT bufferedChanged();
}

void FakeMediaEngine::setPosition(double seconds)
{
    base_ = seconds;
    playStartMs_ = Clock::current().nowMs();
    armEnd();
}

void FakeMediaEngine::armEnd()
{
    disarmEnd();
    if (!playing_ || status_ != Status::Ready || !std::isfinite(duration_))
        return;
    // Rounded up so that the end does not come early: 1.0004 s left waits 1001 ms, and position()
    // caps the excess at the duration.
    const qint64 left = qint64(std::ceil((duration_ - position()) * 1000.0));
    endTask_ = Clock::current().schedule(std::max<qint64>(left, 0), this, [this] {
        endTask_ = 0;
        settlePosition();
        playing_ = false;
        Q_EMIT endOfItem();
    });
}

void FakeMediaEngine::disarmEnd()
{
    if (endTask_)
        Clock::current().cancel(endTask_);
    endTask_ = 0;
}

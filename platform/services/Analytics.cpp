/*
 * Keeps a log of app events, one JSON object per line. The logging calls go through append(),
 * which stamps a line and queues it in memory; a delayed flush() writes the queue out, and
 * entries() flushes first and then reads the log back. mutex_ guards the queue and writing_ keeps
 * flushes in turn; flush() takes writing_ first and holds mutex_ only briefly, so append() does
 * not wait for a write.
 */
#include "platform/services/Analytics.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StoredFile.h"

#include <QJsonDocument>
#include <QMutexLocker>

Analytics& Analytics::shared()
{
    static Analytics* analytics = new Analytics;
    return *analytics;
}

QString Analytics::logPath()
{
    return logPathIn(Sandbox::root());
}

QString Analytics::logPathIn(const QString& root)
{
    return root + "/Library/Analytics/events.log";
}

void Analytics::append(QJsonObject entry)
{
    entry.insert("time", Clock::current().nowMs());
    // The home is noted now, so a line still goes to its own log if the root changes before the
    // flush. Compact JSON escapes line breaks inside text, which keeps one entry to one line.
    Line line{Sandbox::root(), QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n'};
    QMutexLocker lock(&mutex_);
    kept_.append(std::move(line));
    if (flushScheduled_)
        return;
    flushScheduled_ = true;
    Dispatch::after(flushDelayMs, nullptr, [this]() { Dispatch::global([this]() { flush(); }); });
}

void Analytics::flush()
{
    QMutexLocker writing(&writing_);
    QList<Line> lines;
    {
        QMutexLocker lock(&mutex_);
        lines.swap(kept_);
        // Cleared under the same lock as the swap, so a line added afterwards schedules a flush of
        // its own.
        flushScheduled_ = false;
    }
    for (qsizetype i = 0; i < lines.size();) {
        // Lines of one app home go in one append.
        QByteArray text;
        // Roots A, A, B make two appends; A, B, A make three, in order.
        const QString& root = lines[i].root;
        for (; i < lines.size() && lines[i].root == root; ++i)
            text += lines[i].text;
        // A lost line is no harm to the app; a log that is no plain file of the home is skipped.
        StoredFile::append(logPathIn(root), text, StoredFile::logLimit);
    }
}

void Analytics::startWithChannel(const QString& channel)
{
    append({{"kind", "start"}, {"channel", channel}});
}

void Analytics::setAppVersion(const QString& version)
{
    append({{"kind", "version"}, {"name", version}});
}

void Analytics::beginLogPageView(const QString& page)
{
    append({{"kind", "page_begin"}, {"name", page}});
}

void Analytics::endLogPageView(const QString& page)
{
    append({{"kind", "page_end"}, {"name", page}});
}

void Analytics::event(const QString& name)
{
    append({{"kind", "event"}, {"name", name}});
}

void Analytics::profileSignIn(const QString& userId, const QString& provider)
{
    append({{"kind", "sign_in"}, {"user_id", userId}, {"provider", provider}});
}

void Analytics::profileSignOff()
{
    append({{"kind", "sign_off"}});
}

QList<QJsonObject> Analytics::entries()
{
    shared().flush();
    QList<QJsonObject> all;
    const auto log = StoredFile::read(logPath(), StoredFile::logLimit);
    if (!log)
        return all;
    for (const QByteArray& text : log->split('\n')) {
        // The empty piece after the last newline is no object and is dropped, as a damaged line
        // is.
        const QJsonDocument line = QJsonDocument::fromJson(text);
        if (line.isObject())
            all.append(line.object());
    }
    return all;
}

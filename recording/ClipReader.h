#pragma once

#include "platform/media/MediaInfo.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Reads what a clip holds, and if asked the picture at its start, on the worker pool, so a
// screen opening on a clip answers at once; the answer comes back on the main thread. Work the
// screen must not do before the answer (saving a draft without its cover) waits in whenRead().
class ClipReader : public QObject {
    Q_OBJECT
public:
    struct Result {
        // Nothing when the clip cannot be read as media.
        std::optional<MediaInfo> info;
        // The picture at 0, upright; null when not asked for or not readable.
        QImage firstFrame;
    };
    using Read = std::function<Result(const QString& path, bool withFirstFrame)>;

    explicit ClipReader(QObject* parent = nullptr);
    ~ClipReader() override;

    // Starts reading `path`; `done` runs once on the main thread while this reader lives, then
    // whatever whenRead() held back, in order.
    void start(const QString& path, bool withFirstFrame, std::function<void(const Result&)> done);
    bool isReading() const { return reading_; }
    // Runs `action` now when nothing is being read, else once the answer has been handled.
    void whenRead(std::function<void()> action);

    // Reads the clip here and now, on whatever thread calls it.
    static Result readNow(const QString& path, bool withFirstFrame);
    // Tests: how a clip is read (empty: from the file, as the app does).
    static void setReadForTesting(Read read);

private:
    void finished(const Result& result);

    bool reading_ = false;
    std::function<void(const Result&)> done_;
    QList<std::function<void()>> waiting_;
};

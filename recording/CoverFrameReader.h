#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

// Reads the cover picker's frames off the UI thread: one task per frame on the worker pool, each
// frame handed back on the main thread as it is read (in whatever order they finish), so the
// strip fills while the screen keeps answering. The pictures the screen shows of a frame are
// scaled on the pool too. Frames not yet begun are skipped once the reader is gone.
//
// The reads are started in time order and never take every worker: a slow clip holds its
// workers for seconds, and the main thread's own drawing hands pieces of a large picture to the
// same pool and waits for them (the loading sign over the picker would freeze the screen).
class CoverFrameReader : public QObject {
    Q_OBJECT
public:
    using Read = std::function<QImage(const QString& path, double seconds)>;
    // A frame as read, and as the crop window, the strip and the slider's thumb show it.
    struct Frame {
        QImage full;
        QImage window;
        QImage strip;
        QImage thumb;
    };

    CoverFrameReader(const QString& path, const QList<double>& times, QSize windowSize, QSize stripSize,
                     QObject* parent = nullptr);
    ~CoverFrameReader() override;

    void start();
    // Tests: how a frame is read (empty: from the clip, as the app does).
    static void setReadForTesting(Read read);

Q_SIGNALS:
    // `index` into the times given; a null full frame when it could not be read.
    void frameRead(int index, const CoverFrameReader::Frame& frame);

private:
    struct Reads;
    static void readNext(const std::shared_ptr<Reads>& reads);

    QString path_;
    QList<double> times_;
    QSize windowSize_;
    QSize stripSize_;
    std::shared_ptr<std::atomic_bool> cancelled_;
};

#include "recording/CoverFrameReader.h"

#include "platform/foundation/Dispatch.h"
#include "recording/ClipFrames.h"
#include "recording/CoverSlider.h"

#include <QPointer>
#include <QThreadPool>

namespace {
CoverFrameReader::Read& coverReadForTesting()
{
    static CoverFrameReader::Read read;
    return read;
}
}

namespace {
QImage scaledTo(const QImage& frame, QSize size)
{
    if (frame.isNull() || size.isEmpty())
        return frame;
    return frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
}

CoverFrameReader::CoverFrameReader(const QString& path, const QList<double>& times, QSize windowSize, QSize stripSize,
                                   QObject* parent)
    : QObject(parent), path_(path), times_(times), windowSize_(windowSize), stripSize_(stripSize),
      cancelled_(std::make_shared<std::atomic_bool>(false))
{
}

CoverFrameReader::~CoverFrameReader()
{
    cancelled_->store(true);
}

void CoverFrameReader::setReadForTesting(Read read)
{
    coverReadForTesting() = std::move(read);
}

// What the reads of one reader share on the pool. The pointer is only looked at on the main
// thread, where the reader lives and dies.
struct CoverFrameReader::Reads {
    QPointer<CoverFrameReader> reader;
    Read read;
    std::shared_ptr<std::atomic_bool> cancelled;
    QString path;
    QList<double> times;
    QSize window;
    QSize strip;
    std::atomic_int next{0};
};

void CoverFrameReader::start()
{
    auto reads = std::make_shared<Reads>();
    reads->reader = this;
    // Each reader holds its own copy of how to read, so nothing shared changes under the pool.
    reads->read = coverReadForTesting() ? coverReadForTesting() : Read(&ClipFrames::frameAt);
    reads->cancelled = cancelled_;
    reads->path = path_;
    reads->times = times_;
    reads->window = windowSize_;
    reads->strip = stripSize_;
    const int workers = QThreadPool::globalInstance()->maxThreadCount();
    for (int started = 0; started < qMax(1, workers - 1) && started < times_.size(); ++started)
        readNext(reads);
}

// Reads the next frame not yet begun; a read that ends begins the next one from its worker.
void CoverFrameReader::readNext(const std::shared_ptr<Reads>& reads)
{
    const int index = reads->next.fetch_add(1);
    if (index >= reads->times.size())
        return;
    Dispatch::global([reads, index]() {
        if (reads->cancelled->load())
            return;
        const QImage full = reads->read(reads->path, reads->times.at(index));
        const Frame frame{full, scaledTo(full, reads->window), scaledTo(full, reads->strip),
                          CoverSlider::thumbPicture(full)};
        Dispatch::main([reader = reads->reader, index, frame]() {
            if (reader)
                Q_EMIT reader->frameRead(index, frame);
        });
        readNext(reads);
    });
}

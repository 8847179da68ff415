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

void CoverFrameReader::start()
{
    // Each task holds its own copy of how to read, so nothing shared changes under the pool.
    read_ = coverReadForTesting() ? coverReadForTesting() : Read(&ClipFrames::frameAt);
    const int workers = QThreadPool::globalInstance()->maxThreadCount();
    for (int started = 0; started < qMax(1, workers - 1) && next_ < times_.size(); ++started)
        startNext();
}

// Started on the main thread: the next frame's read, once one of those under way has ended.
void CoverFrameReader::startNext()
{
    if (next_ >= times_.size())
        return;
    const int index = next_++;
    const QPointer<CoverFrameReader> self(this);
    Dispatch::global([self, read = read_, cancelled = cancelled_, path = path_, at = times_.at(index), index,
                      window = windowSize_, strip = stripSize_]() {
        if (cancelled->load())
            return;
        const QImage full = read(path, at);
        const Frame frame{full, scaledTo(full, window), scaledTo(full, strip), CoverSlider::thumbPicture(full)};
        // The pointer is only looked at on the main thread, where the reader lives and dies.
        Dispatch::main([self, index, frame]() {
            if (!self)
                return;
            Q_EMIT self->frameRead(index, frame);
            if (self)
                self->startNext();
        });
    });
}

#include "platform/qtmedia/VideoFrameReceiver.h"

#include <QVideoSink>

VideoFrameReceiver::VideoFrameReceiver(QObject* parent) : QObject(parent), sink_(new QVideoSink)
{
    thread_.setObjectName(QStringLiteral("video frames"));
    // The backend's renderer follows the sink to its thread when the player first asks for it.
    sink_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, sink_, &QObject::deleteLater);
    // The context is the sink, so this runs on the frames' thread also for the empty frame the
    // player sets from the main thread when it stops.
    connect(sink_, &QVideoSink::videoFrameChanged, sink_,
            [this](const QVideoFrame& frame) { frameArrived(frame, generation_); });
    thread_.start();
}

VideoFrameReceiver::~VideoFrameReceiver()
{
    thread_.quit();
    thread_.wait();
}

// Runs while the backend's streaming thread waits: keep the frame and return.
void VideoFrameReceiver::frameArrived(const QVideoFrame& frame, quint64 generation)
{
    if (!frame.isValid())
        return;
    newest_ = frame;
    newestGeneration_ = generation;
    if (std::exchange(pictureQueued_, true))
        return;
    QMetaObject::invokeMethod(
        sink_, [this] { makePicture(); }, Qt::QueuedConnection);
}

void VideoFrameReceiver::makePicture()
{
    pictureQueued_ = false;
    const QVideoFrame frame = std::exchange(newest_, QVideoFrame());
    const quint64 generation = newestGeneration_;
    if (!frame.isValid() || generation != generation_)
        return;
    QImage picture = converter_.toImage(frame);
    if (picture.isNull())
        return;
    // Handed on where the receiver lives, unless another item was opened meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, picture = std::move(picture), generation] {
            if (generation == generation_)
                Q_EMIT pictureReady(picture);
        },
        Qt::QueuedConnection);
}

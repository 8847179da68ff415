#include "platform/qtmedia/QtMediaEngine.h"

#include "platform/foundation/Dispatch.h"
#include "platform/media/MediaCodecs.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMediaTimeRange>
#include <QTransform>

namespace {
// The backend is read when the first player is made.
void chooseBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

// Only network and local-file addresses reach the media framework; any other scheme (or none)
// is an item that cannot play.
bool playable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file"));
}
}

QtMediaEngine::QtMediaEngine(QObject* parent) : MediaEngine(parent)
{
    chooseBackend();
    player_ = new QMediaPlayer(this);
    frames_ = new VideoFrameReceiver(this);
    player_->setVideoSink(frames_->sink());
    // Sound goes to the machine's output when it has one; without one the picture plays alone.
    if (!QMediaDevices::audioOutputs().isEmpty())
        player_->setAudioOutput(new QAudioOutput(QMediaDevices::defaultAudioOutput(), this));
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &QtMediaEngine::mediaStatusChanged);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        qWarning("media engine: %s", qPrintable(text));
        setStatus(Status::Failed);
    });
    connect(player_, &QMediaPlayer::bufferProgressChanged, this, &MediaEngine::bufferedChanged);
    connect(player_, &QMediaPlayer::durationChanged, this, [this] {
        if (status_ != Status::Ready)
            return becomeReadyWhenKnown(false);
        Q_EMIT durationChanged();
        Q_EMIT bufferedChanged();
    });
    connect(frames_, &VideoFrameReceiver::pictureReady, this, &QtMediaEngine::pictureReady);
}

QtMediaEngine::~QtMediaEngine()
{
    player_->disconnect(this);
    frames_->disconnect(this);
    player_->stop();
    // The player lets go of the sink before the frames' thread ends.
    delete player_;
}

void QtMediaEngine::open(const QUrl& url)
{
    cancelPendingSeeks();
    url_ = url;
    frames_->dropPending();
    status_ = Status::Unknown;
    loaded_ = false;
    framesWithoutDuration_ = 0;
    Q_EMIT statusChanged(status_);
    if (!playable(url)) {
        player_->setSource(QUrl());
        return;
    }
    // Without a media backend on the machine nothing would ever answer: say so at once.
    if (!player_->isAvailable())
        return setStatus(Status::Failed);
    // The media framework shows a phone's clip as stored, lying on its side; the track says how
    // to turn it upright, as the cover frames are turned.
    const std::optional<MediaInfo> info =
        url.isLocalFile() ? MediaCodecs::loaded().probe(url.toLocalFile()) : std::nullopt;
    rotation_ = info ? info->rotation : 0;
    // The player takes the address it already has as no change and keeps its pipeline, a failed
    // one too: a load that failed while the server was down would stay failed for good. Letting
    // go of it first makes every open a fresh load.
    if (player_->source() == url)
        player_->setSource(QUrl());
    player_->setSource(url);
}

void QtMediaEngine::setStatus(Status status)
{
    if (status == status_)
        return;
    status_ = status;
    Q_EMIT statusChanged(status_);
}

void QtMediaEngine::mediaStatusChanged()
{
    switch (player_->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        loaded_ = true;
        becomeReadyWhenKnown(false);
        Q_EMIT bufferedChanged();
        break;
    case QMediaPlayer::InvalidMedia:
        setStatus(Status::Failed);
        break;
    case QMediaPlayer::EndOfMedia:
        Q_EMIT positionTick(position());
        Q_EMIT endOfItem();
        break;
    default:
        break;
    }
}

// Loaded media is ready once its duration is known. Over HTTP the backend shows the first
// pictures before it has read the length, so only a stream that has played a second of frames
// without one (a live stream) is taken as ready without it.
void QtMediaEngine::becomeReadyWhenKnown(bool frameArrived)
{
    if (frameArrived)
        ++framesWithoutDuration_;
    const bool known = qIsFinite(duration());
    if (status_ == Status::Unknown && loaded_ && (known || framesWithoutDuration_ > framesOfALiveStream))
        setStatus(Status::Ready);
}

void QtMediaEngine::pictureReady(QImage picture)
{
    if (rotation_)
        picture = picture.transformed(QTransform().rotate(rotation_));
    becomeReadyWhenKnown(true);
    Q_EMIT frameReady(picture);
}

double QtMediaEngine::duration() const
{
    const qint64 ms = player_->duration();
    return ms > 0 ? double(ms) / 1000.0 : qQNaN();
}

double QtMediaEngine::position() const
{
    return double(player_->position()) / 1000.0;
}

bool QtMediaEngine::isPlaying() const
{
    return player_->playbackState() == QMediaPlayer::PlayingState;
}

void QtMediaEngine::play()
{
    if (status_ != Status::Failed && !player_->source().isEmpty())
        player_->play();
}

void QtMediaEngine::pause()
{
    player_->pause();
}

// QMediaPlayer has no completion for a seek: the new position holds once setPosition returns,
// so completion runs on the next turn of the main loop, in the order the seeks were asked.
void QtMediaEngine::seek(double seconds, SeekDone done)
{
    player_->setPosition(qint64(seconds * 1000.0));
    seeks_.append(std::move(done));
    const quint64 generation = ++seekGeneration_;
    Dispatch::main(this, [this, generation] {
        if (generation != seekGeneration_)
            return;
        const QList<SeekDone> pending = std::exchange(seeks_, {});
        for (int i = 0; i < pending.size(); ++i)
            if (pending[i])
                pending[i](i == pending.size() - 1);
    });
}

void QtMediaEngine::cancelPendingSeeks()
{
    ++seekGeneration_;
    const QList<SeekDone> pending = std::exchange(seeks_, {});
    for (const SeekDone& done : pending)
        if (done)
            done(false);
}

std::pair<double, double> QtMediaEngine::bufferedRange() const
{
    const double total = duration();
    if (!qIsFinite(total))
        return {0, 0};
    if (url_.isLocalFile())
        return {0, total};
    const QMediaTimeRange ranges = player_->bufferedTimeRange();
    if (!ranges.isEmpty()) {
        const QMediaTimeRange::Interval first = ranges.intervals().constFirst();
        return {double(first.start()) / 1000.0, double(first.end() - first.start()) / 1000.0};
    }
    return {0, total * double(player_->bufferProgress())};
}

void QtMediaEngine::release()
{
    setTickInterval(0);
    seeks_.clear();
    ++seekGeneration_;
    player_->stop();
    player_->setSource(QUrl());
    frames_->dropPending();
    url_ = QUrl();
    loaded_ = false;
}

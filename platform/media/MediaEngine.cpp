/*
 * Makes engines, from an installed factory or else the Qt module, and gives them position ticks
 * built from single Clock tasks.
 */
#include "platform/media/MediaEngine.h"

#include "platform/media/QtMedia.h"

namespace {
MediaEngine::Factory& engineFactory()
{
    static MediaEngine::Factory instance;
    return instance;
}
}

MediaEngine::MediaEngine(QObject* parent) : QObject(parent) {}

MediaEngine::~MediaEngine()
{
    stopTicks();
}

MediaEngine* MediaEngine::create(QObject* parent)
{
    if (engineFactory())
        return engineFactory()(parent);
    return QtMedia::loaded().createEngine(parent);
}

void MediaEngine::setFactory(Factory f)
{
    engineFactory() = std::move(f);
}

QUrl MediaEngine::urlFromAddress(const QString& address)
{
    // Matches "http" anywhere in the address, not just at the start. Tolerant parsing mends slips
    // such as spaces; in strict mode a malformed address gives an invalid URL.
    if (address.contains(QLatin1String("http")))
        return QUrl(address, QUrl::TolerantMode);
    return QUrl(address, QUrl::StrictMode);
}

void MediaEngine::setTickInterval(qint64 ms)
{
    // Stopping first keeps two chains of ticks from running at once; an interval of zero or less
    // leaves them off.
    stopTicks();
    tickMs_ = ms;
    if (tickMs_ > 0)
        armTick();
}

void MediaEngine::stopTicks()
{
    if (tickTask_)
        Clock::current().cancel(tickTask_);
    tickTask_ = 0;
}

void MediaEngine::armTick()
{
    tickTask_ = Clock::current().schedule(tickMs_, this, [this] {
        tickTask_ = 0;
        if (tickMs_ <= 0)
            return;
        // Armed before the signal, so a slot that calls setTickInterval(0) cancels the next tick
        // as well.
        armTick();
        Q_EMIT positionTick(position());
    });
}

/*
 * Holds one network status and announces it through statusChanged. startMonitoring chooses the
 * source: Qt's platform backend if it loads and supports reachability, otherwise a configured text
 * that is read once. Both routes report through setStatus by way of the main thread's dispatch.
 */
#include "platform/net/Reachability.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"

#include <QNetworkInformation>

Reachability& Reachability::shared()
{
    static Reachability* reachability = new Reachability;
    return *reachability;
}

Reachability::Status Reachability::fromText(const QString& text)
{
    // Case and outer spaces don't matter: " WiFi " matches "wifi". Other text, empty included,
    // gives Unknown.
    const QString t = text.trimmed().toLower();
    if (t == "none")
        return NotReachable;
    if (t == "cellular")
        return Cellular;
    if (t == "wifi")
        return WiFi;
    return Unknown;
}

void Reachability::startMonitoring()
{
    if (started_)
        return;
    started_ = true;
    // The order matters: instance() is null until a backend has been loaded.
    const bool platform = !Configuration::boolValue("network/ignore_platform")
        && QNetworkInformation::loadDefaultBackend()
        && QNetworkInformation::instance()->supports(QNetworkInformation::Feature::Reachability);
    if (platform) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this]() { readPlatform(); });
        // The signal tells of changes only, so the state at the start has to be read separately.
        Dispatch::main(this, [this]() { readPlatform(); });
        return;
    }
    const Status configured = fromText(Configuration::value("network/reachability"));
    Dispatch::main(this, [this, configured]() { setStatus(configured); });
}

void Reachability::resetForTesting()
{
    // Otherwise the next startMonitoring would connect a second time and report each change twice.
    if (started_ && QNetworkInformation::instance())
        disconnect(QNetworkInformation::instance(), nullptr, this, nullptr);
    started_ = false;
    status_ = Unknown;
}

void Reachability::readPlatform()
{
    auto* info = QNetworkInformation::instance();
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Unknown:
        return setStatus(Unknown);
    case QNetworkInformation::Reachability::Disconnected:
        return setStatus(NotReachable);
    // Local, site and online reachability all count as connected.
    default:
        break;
    }
    // Any medium but cellular counts as WiFi, Ethernet and an unknown medium included.
    setStatus(info->transportMedium() == QNetworkInformation::TransportMedium::Cellular ? Cellular : WiFi);
}

void Reachability::setStatus(Status status)
{
    // Stored before the signal, so listeners that ask back see the new value. It is sent even if
    // nothing changed.
    status_ = status;
    Q_EMIT statusChanged(status);
}

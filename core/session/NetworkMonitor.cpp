#include "core/session/NetworkMonitor.h"

#include "core/net/NetworkState.h"
#include "helpers/SharedHelpers.h"
#include "platform/net/Reachability.h"

#include <memory>

namespace {
std::unique_ptr<NetworkMonitor>& monitorSlot()
{
    static std::unique_ptr<NetworkMonitor> monitor;
    return monitor;
}
}

NetworkMonitor::NetworkMonitor()
{
    connect(&Reachability::shared(), &Reachability::statusChanged, this,
            [this](Reachability::Status status) { reachabilityChanged(int(status)); });
}

void NetworkMonitor::start()
{
    if (monitorSlot())
        return;
    monitorSlot().reset(new NetworkMonitor);
    Reachability::shared().startMonitoring();
}

void NetworkMonitor::resetForTesting()
{
    monitorSlot().reset();
    // Reachability tells only what changes: without this the next launch in the same program
    // would never learn how the phone is connected.
    Reachability::shared().resetForTesting();
}

void NetworkMonitor::reachabilityChanged(int status)
{
    NetworkState& state = NetworkState::shared();
    switch (status) {
    case Reachability::Unknown:
        state.setNetworkStatus(0);
        break;
    case Reachability::NotReachable:
        state.setNetworkStatus(1);
        state.setNetworkAlertShown(true);
        break;
    case Reachability::Cellular:
        if (state.networkStatus() == 3)
            SharedHelpers::showMessage(QStringLiteral("已从WiFi切换为移动网络"));
        state.setNetworkStatus(2);
        break;
    case Reachability::WiFi:
        state.setNetworkStatus(3);
        break;
    }
}

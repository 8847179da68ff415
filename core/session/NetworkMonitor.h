#pragma once

#include <QObject>

// Follows reachability for the whole run into NetworkState: how the phone is connected, and the
// network alert counted as shown once the network is lost. A fall back from WiFi to the mobile
// network is told to the user.
class NetworkMonitor : public QObject {
    Q_OBJECT
public:
    // Once per run; later calls do nothing.
    static void start();
    // Tests: stops following, as before a new launch.
    static void resetForTesting();

private:
    NetworkMonitor();
    void reachabilityChanged(int status);
};

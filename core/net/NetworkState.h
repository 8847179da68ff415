#pragma once

#include <QString>

// What the request service learns over a run: the paid-features switch of the last reply, and
// whether the network alert has been shown (it is shown once, also when reachability reported
// the loss first), and whether the alert for a reply the app could not read has been shown (once
// a run too, apart from the network's: a broken server is not a broken network), and how the
// phone is connected. Requests need nothing above this layer.
class NetworkState {
public:
    static NetworkState& shared();

    QString paySwitch() const { return paySwitch_; }
    void setPaySwitch(const QString& value) { paySwitch_ = value; }
    // The last reply's "pay_switch" exactly "false": prices are not shown and answers are free.
    bool paidFeaturesOff() const { return paySwitch_ == QLatin1String("false"); }
    bool networkAlertShown() const { return networkAlertShown_; }
    void setNetworkAlertShown(bool shown) { networkAlertShown_ = shown; }
    // 0 unknown, 1 no network, 2 mobile network, 3 WiFi (NetworkMonitor keeps it).
    int networkStatus() const { return networkStatus_; }
    void setNetworkStatus(int value) { networkStatus_ = value; }
    bool serverDataAlertShown() const { return serverDataAlertShown_; }
    void setServerDataAlertShown(bool shown) { serverDataAlertShown_ = shown; }

    // As at launch: no switch known, no alert shown.
    void reset() { *this = NetworkState(); }

private:
    QString paySwitch_;
    bool networkAlertShown_ = false;
    bool serverDataAlertShown_ = false;
    int networkStatus_ = 0;
};

#pragma once

#include <QObject>

// Whether and how the device reaches the network. Where Qt has a platform backend it reports
// changes; otherwise the "network/reachability" setting gives the state (tests set it directly).
class Reachability : public QObject {
    Q_OBJECT
public:
    enum Status { Unknown, NotReachable, Cellular, WiFi };
    Q_ENUM(Status)

    static Reachability& shared();

    void startMonitoring();
    Status status() const { return status_; }
    // Tests and the settings source: report a new state (delivered on the main thread).
    void setStatus(Status status);
    // Tests: stops monitoring and forgets the state, as before a new launch, so the next
    // startMonitoring() reports the state afresh.
    void resetForTesting();

    static Status fromText(const QString& text);

Q_SIGNALS:
    void statusChanged(Reachability::Status status);

private:
    void readPlatform();
    Status status_ = Unknown;
    bool started_ = false;
};

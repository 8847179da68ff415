#pragma once

#include <QByteArray>
#include <QObject>
#include <QVariantMap>
#include <functional>

// Remote-notification registration of the device. There is no push service here: registering
// hands back a device token made from this installation, the user's notification settings are
// kept as flags, and a tapped remote notification is delivered when a test says so.
// Main thread only; handlers run later on the main thread, as the platform calls back.
class PushRegistry : public QObject {
    Q_OBJECT
public:
    enum NotificationType { None = 0, Badge = 1, Sound = 2, Alert = 4 };

    static PushRegistry& shared();

    void registerForRemoteNotifications();
    void unregisterForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const { return registered_; }

    // Asks for the given NotificationType flags; the user's answer comes to the settings handler.
    void registerUserNotificationSettings(int types);
    // What the user allows now (None when notifications are off for the app).
    int currentUserNotificationSettings() const { return allowed_ ? settings_ : None; }
    // Tests: the user switches the app's notifications off (or on) in the device settings.
    void setUserAllowsNotifications(bool allowed) { allowed_ = allowed; }
    int registrationCount() const { return settingsRequests_; }

    void setDeviceTokenHandler(std::function<void(const QByteArray& token)> handler)
    {
        tokenHandler_ = std::move(handler);
    }
    void setUserNotificationSettingsHandler(std::function<void(int types)> handler)
    {
        settingsHandler_ = std::move(handler);
    }
    void setRemoteNotificationHandler(std::function<void(const QVariantMap& payload)> handler)
    {
        remoteHandler_ = std::move(handler);
    }

    // The device token of this installation (32 bytes).
    static QByteArray deviceToken();
    // The token's printed form: "<" hex groups of 8 digits separated by spaces ">".
    static QString description(const QByteArray& token);

    // The user taps a remote notification with this payload.
    void deliverRemoteNotification(const QVariantMap& payload);

    void resetForTesting();

private:
    bool registered_ = false;
    bool allowed_ = true;
    int settings_ = None;
    int settingsRequests_ = 0;
    std::function<void(const QByteArray&)> tokenHandler_;
    std::function<void(int)> settingsHandler_;
    std::function<void(const QVariantMap&)> remoteHandler_;
};

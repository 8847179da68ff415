#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A small desktop notification service for tests, on a private bus: it keeps what it is asked
// to show and lets the test choose an action, as a user clicks a button of the notification.
class NotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        uint id = 0;
        QString appName;
        QString summary;
        QString body;
        QStringList actions;
    };

    // Registers the service on `bus`; false when the name could not be taken.
    bool registerOn(const QDBusConnection& bus);
    QList<Shown> shown() const { return shown_; }
    // The user chooses the action `key` of the notification `id`.
    void choose(uint id, const QString& key);

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();

private:
    QDBusConnection bus_{QString()};
    QList<Shown> shown_;
    uint nextId_ = 1;
};

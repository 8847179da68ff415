#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QList>
#include <QSet>
#include <QStringList>

// A small desktop notification service for tests, on a private bus: it keeps what it is asked
// to show and to close, and lets the test choose an action, as a user clicks a notification.
// A choice closes the notification, as most desktops do.
class NotificationService : public QDBusVirtualObject {
    Q_OBJECT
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
    // The ids CloseNotification was called with, in order.
    QList<uint> closeCalls() const { return closeCalls_; }
    // Whether the notification `id` is still on the desktop.
    bool isOpen(uint id) const { return open_.contains(id); }
    // The user chooses the action `key` of the notification `id`.
    void choose(uint id, const QString& key);

    // Somebody else on the bus, `stranger`, sends the signals of a choice of `key` for the
    // notification `id`, as if they were this service's. Returns once `listener` (the unique
    // name of a connection) has been sent them: a call to it after them has been answered.
    static bool chooseAsStranger(const QDBusConnection& stranger, uint id, const QString& key, const QString& listener);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    static void sendChoice(const QDBusConnection& from, uint id, const QString& key);

    QDBusConnection bus_{QString()};
    QList<Shown> shown_;
    QSet<uint> open_;
    QList<uint> closeCalls_;
    uint nextId_ = 1;
};

#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QList>
#include <QStringList>

// A small desktop notification service for tests, on a private bus: it keeps what it is asked
// to show and lets the test choose an action, as a user clicks a button of the notification.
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
    // The user chooses the action `key` of the notification `id`.
    void choose(uint id, const QString& key);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusConnection bus_{QString()};
    QList<Shown> shown_;
    uint nextId_ = 1;
};

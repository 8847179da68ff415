#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <vector>

struct Notification {
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

// Cross-screen events by plain string name. Observers are tied to an owner object and vanish
// with it, so a closed screen never hears a later post.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& shared();

    void addObserver(QObject* owner, const QString& name, Handler handler);
    // An empty name removes every observation of the owner.
    void removeObserver(QObject* owner, const QString& name = {});
    // Runs the observers at once on the main thread; from another thread it is queued there.
    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});
    void postQueued(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});

    // Tests: every name posted since the last clear, in order.
    const QStringList& postedNames() const { return posted_; }
    int postCount(const QString& name) const { return int(posted_.count(name)); }
    void clearPosted() { posted_.clear(); }

private:
    struct Observer {
        quint64 id;
        QPointer<QObject> owner;
        QString name;
        Handler handler;
    };
    std::vector<Observer> observers_;
    quint64 nextId_ = 1;
    QStringList posted_;
};

#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Dispatch.h"

#include <QCoreApplication>
#include <QThread>

NotificationCenter& NotificationCenter::shared()
{
    static NotificationCenter* center = []() {
        auto* made = new NotificationCenter;
        // Made on whichever thread asked first, it still lives on the main one: a post from a
        // worker is queued there, and the center, kept for the program's life, outlives it.
        if (QCoreApplication::instance())
            made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    return *center;
}

void NotificationCenter::addObserver(QObject* owner, const QString& name, Handler handler)
{
    observers_.push_back({nextId_++, owner, name, std::move(handler)});
}

void NotificationCenter::removeObserver(QObject* owner, const QString& name)
{
    std::erase_if(observers_, [&](const Observer& o) {
        return !o.owner || (o.owner == owner && (name.isEmpty() || o.name == name));
    });
}

void NotificationCenter::post(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    if (QThread::currentThread() != qApp->thread())
        return postQueued(name, object, userInfo);
    posted_.append(name);
    std::erase_if(observers_, [](const Observer& o) { return !o.owner; });
    const Notification note{name, object, userInfo};
    // Copy ids first: a handler may add or remove observers while we walk the list.
    std::vector<quint64> ids;
    for (const auto& o : observers_)
        if (o.name == name)
            ids.push_back(o.id);
    for (quint64 id : ids) {
        auto it = std::find_if(observers_.begin(), observers_.end(), [id](const Observer& o) { return o.id == id; });
        if (it == observers_.end() || !it->owner)
            continue;
        Handler handler = it->handler;
        handler(note);
    }
}

void NotificationCenter::postQueued(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    Dispatch::main(this, [this, name, object, userInfo]() { post(name, object, userInfo); });
}

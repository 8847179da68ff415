#include "platform/services/MessagingUnreadStore.h"

#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"

#include <QDir>
#include <QMutexLocker>

QString MessagingUnreadStore::path()
{
    const QString folder = Sandbox::root() + "/Library/Messaging";
    QDir().mkpath(folder);
    return folder + "/unread.plist";
}

void MessagingUnreadStore::loadForCurrentSandbox()
{
    const QString current = path();
    if (current == loadedPath_)
        return;
    loadedPath_ = current;
    counts_.clear();
    const auto tree = Archive::read(current);
    if (!tree || tree->typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap stored = tree->toMap();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        bool ok = false;
        const int value = it.value().toInt(&ok);
        if (ok)
            counts_.insert(it.key(), value);
    }
}

void MessagingUnreadStore::save()
{
    QVariantMap stored;
    for (auto it = counts_.begin(); it != counts_.end(); ++it)
        stored.insert(it.key(), it.value());
    Archive::write(loadedPath_, stored);
}

int MessagingUnreadStore::count(const QString& targetId)
{
    QMutexLocker lock(&mutex_);
    loadForCurrentSandbox();
    return counts_.value(targetId, -1);
}

void MessagingUnreadStore::increment(const QString& targetId)
{
    QMutexLocker lock(&mutex_);
    loadForCurrentSandbox();
    counts_[targetId] = std::max(0, counts_.value(targetId, 0)) + 1;
    save();
}

bool MessagingUnreadStore::clear(const QString& targetId)
{
    QMutexLocker lock(&mutex_);
    loadForCurrentSandbox();
    if (!counts_.contains(targetId))
        return false;
    counts_[targetId] = 0;
    save();
    return true;
}

void MessagingUnreadStore::setCount(const QString& targetId, int count)
{
    QMutexLocker lock(&mutex_);
    loadForCurrentSandbox();
    counts_[targetId] = count;
    save();
}

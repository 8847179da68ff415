#include "platform/services/MessagingUnreadStore.h"

#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"

#include <QDir>
#include <QMutexLocker>
#include <algorithm>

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
        // A count from the file is only a number within reach: whatever else is there (a
        // hand edit, a damaged block) cannot make the next notice overflow it.
        bool ok = false;
        const qint64 value = it.value().toLongLong(&ok);
        if (ok)
            counts_.insert(it.key(), int(std::clamp<qint64>(value, 0, mostCount)));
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
    counts_[targetId] = std::min(std::max(0, counts_.value(targetId, 0)), mostCount - 1) + 1;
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
    counts_[targetId] = std::min(count, mostCount);
    save();
}

void MessagingUnreadStore::lowerTo(const QString& targetId, int most)
{
    QMutexLocker lock(&mutex_);
    loadForCurrentSandbox();
    const auto it = counts_.find(targetId);
    if (it == counts_.end() || *it <= most)
        return;
    *it = std::max(0, most);
    save();
}

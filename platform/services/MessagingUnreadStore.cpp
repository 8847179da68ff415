#include "platform/services/MessagingUnreadStore.h"

#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StoredFile.h"

#include <QCryptographicHash>
#include <QMutexLocker>
#include <algorithm>

namespace {
// Where the counted keys sit in the counts' map: no target id begins with a space.
const QString countedKeysEntry = QStringLiteral(" counted");
}

QString MessagingUnreadStore::folder()
{
    // Made by the first write, and only inside the home.
    return Sandbox::root() + "/Library/Messaging";
}

QString MessagingUnreadStore::userFile()
{
    return folder() + "/account";
}

QString MessagingUnreadStore::pathFor(const QString& userId)
{
    if (userId.isEmpty())
        return folder() + "/unread.plist";
    // The id comes from the messaging service; hashed, it can only ever name a file here.
    const QByteArray name = QCryptographicHash::hash(userId.toUtf8(), QCryptographicHash::Sha256).toHex();
    return folder() + "/unread-" + QString::fromLatin1(name.left(32)) + ".plist";
}

QString MessagingUnreadStore::path()
{
    QMutexLocker lock(&mutex_);
    // Naming the file reads nothing into memory: a count written there before the first use
    // of this run (a restore, a test) is still read then.
    return pathFor(Sandbox::root() == loadedRoot_ ? user_ : storedUser());
}

QString MessagingUnreadStore::storedUser()
{
    // Whatever else is there (a FIFO, a runaway file) is no account: refused in the log, and
    // replaced by the next account written.
    const auto account = StoredFile::read(userFile(), StoredFile::identifierLimit);
    return account ? QString::fromUtf8(*account).trimmed() : QString();
}

void MessagingUnreadStore::loadForCurrentSandbox()
{
    const QString root = Sandbox::root();
    if (root == loadedRoot_)
        return;
    loadedRoot_ = root;
    user_ = storedUser();
    loadCounts();
}

void MessagingUnreadStore::loadCounts()
{
    counts_.clear();
    countedKeys_.clear();
    countedKeySet_.clear();
    const auto tree = Archive::read(pathFor(user_));
    if (!tree || tree->typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap stored = tree->toMap();
    for (const QVariant& key : stored.value(countedKeysEntry).toList()) {
        if (key.typeId() == QMetaType::QString && !countedKeySet_.contains(key.toString())) {
            countedKeys_.append(key.toString());
            countedKeySet_.insert(key.toString());
        }
    }
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (it.key() == countedKeysEntry)
            continue;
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
    if (!countedKeys_.isEmpty())
        stored.insert(countedKeysEntry, countedKeys_);
    Archive::write(pathFor(user_), stored);
}

void MessagingUnreadStore::setUser(const QString& userId)
{
    QMutexLocker lock(&mutex_);
    loadForCurrentSandbox();
    if (userId == user_)
        return;
    const bool fromNobody = user_.isEmpty();
    const QHash<QString, int> earlier = counts_;
    StoredFile::write(userFile(), userId.toUtf8());
    user_ = userId;
    loadCounts();
    if (!fromNobody || earlier.isEmpty())
        return;
    for (auto it = earlier.begin(); it != earlier.end(); ++it)
        counts_[it.key()] = std::min(std::max(0, counts_.value(it.key(), 0)) + std::max(0, it.value()), mostCount);
    save();
    Sandbox::removeInside(pathFor(QString()));
}

int MessagingUnreadStore::count(const QString& targetId)
{
    QMutexLocker lock(&mutex_);
    loadForCurrentSandbox();
    return counts_.value(targetId, -1);
}

void MessagingUnreadStore::increment(const QString& targetId)
{
    incrementOnce(targetId, QString());
}

bool MessagingUnreadStore::incrementOnce(const QString& targetId, const QString& key)
{
    QMutexLocker lock(&mutex_);
    loadForCurrentSandbox();
    if (!key.isEmpty()) {
        if (countedKeySet_.contains(key))
            return false;
        countedKeys_.append(key);
        countedKeySet_.insert(key);
        if (countedKeys_.size() > keptKeys)
            countedKeySet_.remove(countedKeys_.takeFirst());
    }
    counts_[targetId] = std::min(std::max(0, counts_.value(targetId, 0)), mostCount - 1) + 1;
    save();
    return true;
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

#include "platform/foundation/Sandbox.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/StoredFile.h"
#include "platform/foundation/UserDefaults.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QUuid>
#include <sys/stat.h>

namespace {
QMutex sandboxMutex;
QString rootPath;
QString vendorId;
// Held while the identifier file is read, moved aside and written: two first askers (the UI and
// a request worker) must not both find the file damaged, or one moves the other's new file aside.
QMutex vendorFileMutex;

QString ensured(const QString& path)
{
    QDir().mkpath(path);
    return path;
}

QString defaultRoot()
{
    const QString env = AppIdentity::environment("HOME");
    if (!env.isEmpty())
        return env;
    // AppDataLocation is per organisation and app, so nothing here is shared with other programs.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
}

QString Sandbox::root()
{
    QMutexLocker lock(&sandboxMutex);
    if (rootPath.isEmpty())
        rootPath = QDir(defaultRoot()).absolutePath();
    return ensured(rootPath);
}

void Sandbox::setRoot(const QString& path)
{
    {
        QMutexLocker lock(&sandboxMutex);
        rootPath = QDir(path).absolutePath();
        vendorId.clear();
    }
    Configuration::forgetReadValues();
    UserDefaults::reset();
}

QString Sandbox::documents()
{
    return ensured(root() + "/Documents");
}

QString Sandbox::caches()
{
    return ensured(root() + "/Library/Caches");
}

QString Sandbox::tmp()
{
    return ensured(root() + "/tmp");
}

QString Sandbox::album()
{
    return ensured(root() + "/Media/Album");
}

QString Sandbox::preferences()
{
    return ensured(root() + "/Library/Preferences");
}

QString Sandbox::vendorIdentifier()
{
    {
        // Asked for every request and reply: once known, no file is looked at.
        QMutexLocker lock(&sandboxMutex);
        if (!vendorId.isEmpty())
            return vendorId;
    }
    const QString file = preferences() + "/vendor-identifier";
    const QMutexLocker fileLock(&vendorFileMutex);
    QMutexLocker lock(&sandboxMutex);
    if (!vendorId.isEmpty())
        return vendorId;
    StoredFile::State state = StoredFile::State::Missing;
    if (const auto bytes = StoredFile::read(file, StoredFile::identifierLimit, &state)) {
        const QString stored = QString::fromLatin1(*bytes).trimmed();
        if (!QUuid::fromString(stored).isNull())
            return vendorId = stored;
    }
    // A file that is there but holds no identifier: the device gets a new one, and is told.
    // (Told without the lock, which finding the home takes; moved aside before the new one is
    // written.)
    if (state != StoredFile::State::Missing) {
        lock.unlock();
        StoredFile::noteDamaged(file);
        lock.relock();
        if (!vendorId.isEmpty())
            return vendorId;
    }
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    vendorId = made;
    // Written without the lock, which finding the home takes; whoever asks meanwhile gets the
    // same identifier.
    lock.unlock();
    StoredFile::write(file, made.toLatin1());
    return made;
}

bool Sandbox::holds(const QString& path)
{
    const QString home = QFileInfo(root()).canonicalFilePath();
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return !home.isEmpty() && !folder.isEmpty() && (folder == home || folder.startsWith(home + '/'));
}

bool Sandbox::removeInside(const QString& path)
{
    if (!holds(path)) {
        qWarning().noquote() << "Not removed, outside the app's home:" << path;
        return false;
    }
    const QFileInfo entry(path);
    // removeRecursively removes links it meets as links.
    if (entry.isDir() && !entry.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

bool Sandbox::removeContentsInside(const QString& folder)
{
    // A folder never made holds nothing to remove.
    if (!QFileInfo::exists(folder))
        return true;
    // The folder itself must be the home's: through a linked folder every entry would be outside.
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || !holds(real + QStringLiteral("/entry"))) {
        qWarning().noquote() << "Not emptied, outside the app's home:" << folder;
        return false;
    }
    bool all = true;
    QDirIterator it(real, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext())
        all = removeInside(it.next()) && all;
    return all;
}

void Sandbox::makeOwnerOnly()
{
    ::umask(S_IRWXG | S_IRWXO);
    const QFileDevice::Permissions file = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions folder = file | QFileDevice::ExeOwner;
    const auto restrict = [&](const QFileInfo& entry) {
        const QFileDevice::Permissions wanted = entry.isDir() ? folder : file;
        // QFileInfo reports the owner's bits twice (as owner and as user); only those are compared.
        const QFileDevice::Permissions mask = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::WriteOther | QFileDevice::ExeOther;
        if ((entry.permissions() & mask) != wanted)
            QFile::setPermissions(entry.filePath(), wanted);
    };
    const QString home = root();
    restrict(QFileInfo(home));
    QDirIterator it(home, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (!entry.isSymLink() && (entry.isFile() || entry.isDir()))
            restrict(entry);
    }
}

#include "platform/foundation/StoredFile.h"

#include "platform/foundation/Sandbox.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QMutex storedFileMutex;
QStringList damaged;
QSet<QString> told;

// Why a file of this status cannot be read as a stored file; empty when it can.
QString refusal(const struct stat& status, qint64 limit)
{
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("not a regular file");
    if (status.st_size > limit)
        return QStringLiteral("%1 bytes, more than the %2 a file of its kind may have").arg(status.st_size).arg(limit);
    return {};
}

void logRefusal(const QString& path, const QString& reason)
{
    // A file read again and again (the configuration) is refused again and again: said once.
    static QSet<QString> logged;
    {
        QMutexLocker lock(&storedFileMutex);
        if (logged.contains(path + reason))
            return;
        logged.insert(path + reason);
    }
    qWarning().noquote() << "Stored file refused:" << path << "-" << reason;
}

// The real folder (no link left in its name) that `path` goes into, made when missing, if it
// lies inside the home; empty, with the reason logged, when it does not.
QString homeFolderFor(const QString& path)
{
    const QString home = QFileInfo(Sandbox::root()).canonicalFilePath();
    QString existing = QFileInfo(path).absolutePath();
    QStringList missing;
    while (!QFileInfo::exists(existing)) {
        const QString up = QFileInfo(existing).absolutePath();
        if (up == existing)
            return {};
        missing.prepend(QFileInfo(existing).fileName());
        existing = up;
    }
    QString real = QFileInfo(existing).canonicalFilePath();
    if (home.isEmpty() || real.isEmpty() || (real != home && !real.startsWith(home + '/'))) {
        logRefusal(path, QStringLiteral("not written: its folder leads out of the app's home"));
        return {};
    }
    for (const QString& part : missing) {
        real += '/' + part;
        const QByteArray name = QFile::encodeName(real);
        // A name that turned into a link meanwhile is not followed.
        struct stat status {};
        if ((::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) || ::lstat(name.constData(), &status) != 0
            || !S_ISDIR(status.st_mode)) {
            logRefusal(path, QStringLiteral("not written: its folder cannot be made"));
            return {};
        }
    }
    return real;
}

bool writeWhole(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

QByteArray sideSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(".");
    for (int i = 0; i < 6; ++i)
        suffix += letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
    return suffix;
}

bool isLinkAt(int folder, const QByteArray& name)
{
    struct stat status {};
    return ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

// The folder of `path` opened as it really is, and the file's name in it; -1 when it lies outside.
int openHomeFolder(const QString& path, QByteArray* name)
{
    const QString folder = homeFolderFor(path);
    *name = QFile::encodeName(QFileInfo(path).fileName());
    if (folder.isEmpty() || name->isEmpty())
        return -1;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        logRefusal(path, QStringLiteral("not written: its folder cannot be opened"));
    return fd;
}

}

StoredFile::State StoredFile::check(const QString& path, qint64 limit)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Refused;
    if (const QString reason = refusal(status, limit); !reason.isEmpty()) {
        logRefusal(path, reason);
        return State::Refused;
    }
    return State::Usable;
}

std::optional<QByteArray> StoredFile::read(const QString& path, qint64 limit, State* state)
{
    State ignored;
    State& outcome = state ? *state : ignored;
    outcome = State::Refused;
    // Opened without waiting (a FIFO opens at once), then judged by what was opened: the file
    // cannot be swapped between the look and the read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            outcome = State::Missing;
        else
            logRefusal(path, QString::fromLocal8Bit(strerror(errno)));
        return std::nullopt;
    }
    struct stat status {};
    QString reason = ::fstat(fd, &status) == 0 ? refusal(status, limit) : QStringLiteral("cannot be examined");
    QByteArray bytes;
    if (reason.isEmpty()) {
        // One byte past the limit tells a file that grew since the look.
        bytes.resize(qsizetype(status.st_size) + 1);
        qsizetype filled = 0;
        while (filled < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            filled += got;
            if (filled > limit) {
                reason = QStringLiteral("grew past the %1 bytes a file of its kind may have").arg(limit);
                break;
            }
            if (filled == bytes.size())
                bytes.resize(std::min<qsizetype>(bytes.size() * 2, qsizetype(limit) + 1));
        }
        bytes.truncate(filled);
    }
    ::close(fd);
    if (!reason.isEmpty()) {
        logRefusal(path, reason);
        return std::nullopt;
    }
    outcome = State::Usable;
    return bytes;
}

bool StoredFile::write(const QString& path, const QByteArray& bytes)
{
    QByteArray name;
    const int folder = openHomeFolder(path, &name);
    if (folder < 0)
        return false;
    QByteArray side;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        side = name + sideSuffix();
        fd = ::openat(folder, side.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        ::close(folder);
        logRefusal(path, QStringLiteral("not written: ") + QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    // On the disk before the rename, and the rename on the disk before the caller goes on: else a
    // power cut can leave the new name on an empty or half-written file, the old one gone.
    bool written = writeWhole(fd, bytes) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    // Renaming replaces the entry itself: a link planted where the file goes is gone, and what it
    // led to is untouched.
    const bool overLink = written && isLinkAt(folder, name);
    written = written && ::renameat(folder, side.constData(), folder, name.constData()) == 0;
    if (!written)
        ::unlinkat(folder, side.constData(), 0);
    else
        ::fsync(folder);
    ::close(folder);
    if (overLink && written)
        qWarning().noquote() << "Stored file was a link, replaced by the file:" << path;
    return written;
}

bool StoredFile::append(const QString& path, const QByteArray& bytes, qint64 limit)
{
    QByteArray name;
    const int folder = openHomeFolder(path, &name);
    if (folder < 0)
        return false;
    // Not followed, not waited for: a link or a FIFO is refused at the open.
    const int fd =
        ::openat(folder, name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    ::close(folder);
    if (fd < 0) {
        logRefusal(path, QStringLiteral("not written: ") + QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    struct stat status {};
    QString reason =
        ::fstat(fd, &status) == 0 ? refusal(status, limit - bytes.size()) : QStringLiteral("cannot be examined");
    const bool written = reason.isEmpty() && writeWhole(fd, bytes);
    ::close(fd);
    if (!reason.isEmpty())
        logRefusal(path, reason);
    return written;
}

bool StoredFile::claim(const QString& path)
{
    QByteArray name;
    const int folder = openHomeFolder(path, &name);
    if (folder < 0)
        return false;
    bool free = true;
    if (isLinkAt(folder, name)) {
        free = ::unlinkat(folder, name.constData(), 0) == 0;
        qWarning().noquote() << (free ? "Stored file was a link, removed before the write:"
                                      : "Stored file is a link that cannot be removed:")
                             << path;
    }
    ::close(folder);
    return free;
}

void StoredFile::noteDamaged(const QString& path)
{
    {
        QMutexLocker lock(&storedFileMutex);
        if (told.contains(path))
            return;
        told.insert(path);
        damaged.append(path);
    }
    qWarning().noquote() << "Stored file damaged:" << path;
    if (!Sandbox::holds(path))
        return;
    const QString aside = path + QStringLiteral(".damaged");
    QFile::remove(aside);
    if (!QFile::rename(path, aside))
        qWarning().noquote() << "Stored file could not be moved aside:" << path;
}

QStringList StoredFile::takeDamaged()
{
    QMutexLocker lock(&storedFileMutex);
    QStringList taken;
    taken.swap(damaged);
    return taken;
}

void StoredFile::removeLeftoverTemporaries(const QString& folder)
{
    // The side file of an atomic write is "<name>.XXXXXX"; only the app's own kinds of file.
    static const QRegularExpression leftover(
        QStringLiteral(R"(^(.+\.(plist|ini|png)|vendor-identifier|account|[0-9a-f]{40})\.[A-Za-z0-9]{6}$)"));
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isSymLink() || !entry.isFile() || !leftover.match(entry.fileName()).hasMatch())
            continue;
        if (QFile::remove(path))
            qInfo().noquote() << "Removed what an interrupted write left:" << path;
    }
}

#include "platform/foundation/StoredFile.h"

#include "platform/foundation/Sandbox.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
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
        QStringLiteral(R"(^(.+\.(plist|ini|png)|vendor-identifier)\.[A-Za-z0-9]{6}$)"));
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

/*
 * Takes an upload from arriving bytes to a named object and back to a readable file. startFile
 * opens a randomly named file in flight, the caller writes the body, and keep syncs it and renames
 * it under the same name among the kept objects; open, pathOf and remove then work from that name
 * alone. The one piece of shared state is the current folder, read as a copy under the mutex, so
 * file work runs without the lock.
 */
#include "tools/devserver/world/UploadFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString keptFolder = QStringLiteral("uploads");
const QString inFlightFolder = QStringLiteral("uploads-in-flight");

// The gate for names that come from outside: a slash, a dot or an upper-case digit fails the
// match, so "../x" never becomes a path.
bool isObjectName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}$"));
    return pattern.match(name).hasMatch();
}

// `folder`/`name` as a folder of the owner's alone; why not, or "" once it is.
QString ownFolder(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    const QFileInfo info(path);
    // The link test comes first because exists() follows links: a dangling link counts as missing
    // there and would otherwise pass.
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return path + ": not a folder of the dev server's own";
    if (!QDir().mkpath(path))
        return path + ": cannot be made";
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return {};
}

void removeFiles(const QString& folder, const std::function<bool(const QString&)>& removable)
{
    // System also lists dangling links and pipes, which Files alone leaves out.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (removable(name))
            QFile::remove(QDir(folder).filePath(name));
}
}

UploadFolder::UploadFolder() : own_(std::make_unique<QTemporaryDir>())
{
    if (own_->isValid() && ownFolder(own_->path(), keptFolder).isEmpty()
        && ownFolder(own_->path(), inFlightFolder).isEmpty())
        folder_ = own_->path();
}

UploadFolder::~UploadFolder() = default;

QString UploadFolder::use(const QString& folder)
{
    // Both folders must be ready before folder_ changes, so a refusal leaves the earlier folder in
    // use.
    for (const QString& name : {keptFolder, inFlightFolder})
        if (QString problem = ownFolder(folder, name); !problem.isEmpty())
            return problem;
    // A body that was arriving when the server stopped is no object.
    removeFiles(QDir(folder).filePath(inFlightFolder), isObjectName);
    std::lock_guard lock(mutex_);
    folder_ = folder;
    return {};
}

QString UploadFolder::root() const
{
    std::lock_guard lock(mutex_);
    return folder_;
}

std::unique_ptr<QFile> UploadFolder::startFile()
{
    const QString folder = root();
    if (folder.isEmpty())
        return nullptr;
    // Id128 gives 32 lower-case hex digits without dashes, the form isObjectName accepts; with
    // another format keep would refuse every upload.
    const QString path =
        QDir(QDir(folder).filePath(inFlightFolder)).filePath(QUuid::createUuid().toString(QUuid::Id128));
    // Made owner-only from the start, and a new file: never one a link planted under the name
    // points at.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return nullptr;
    return file;
}

QString UploadFolder::keep(QFile& file)
{
    const QString from = file.fileName();
    const QString object = QFileInfo(from).fileName();
    // flush hands Qt's buffer to the system, and only then can fsync put it on disk; both need the
    // file still open.
    const bool written = file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    const QString to = QDir(QDir(root()).filePath(keptFolder)).filePath(object);
    if (!written || !isObjectName(object)
        || ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(from);
        return {};
    }
    return object;
}

QString UploadFolder::pathOf(const QString& object) const
{
    return isObjectName(object) ? QDir(QDir(root()).filePath(keptFolder)).filePath(object) : QString();
}

std::unique_ptr<QFile> UploadFolder::open(const QString& object) const
{
    const QString path = pathOf(object);
    return path.isEmpty() ? nullptr : openPlain(path);
}

std::unique_ptr<QFile> UploadFolder::openPlain(const QString& path)
{
    // A link planted under an object's name would serve whatever it points at; a pipe would hold
    // the connection's thread, so nothing waits for one to open.
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return nullptr;
    // The check is made on the open handle, not the path, so the file judged is the one that is
    // read.
    struct stat status {};
    auto file = std::make_unique<QFile>(path);
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)
        || !file->open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return nullptr;
    }
    return file;
}

void UploadFolder::remove(const QString& object)
{
    if (const QString path = pathOf(object); !path.isEmpty())
        QFile::remove(path);
}

void UploadFolder::removeAllBut(const QSet<QString>& named)
{
    // An empty set removes every kept object, and one whose name is not yet in `named` goes too,
    // so the set must be complete.
    removeFiles(QDir(root()).filePath(keptFolder),
                [&named](const QString& name) { return isObjectName(name) && !named.contains(name); });
}

#include "core/settings/CacheFolder.h"

#include "platform/foundation/Sandbox.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace {
bool stillThere(const QFileInfo& item)
{
    return item.exists() || item.isSymLink();
}

// Whether `outer` is `inner` or one of its parents.
bool holds(const QString& outer, const QString& inner)
{
    if (outer == inner)
        return true;
    const QString prefix = outer.endsWith('/') ? outer : outer + '/';
    return inner.startsWith(prefix);
}

QString resolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}
}

QStringList CacheFolder::allPaths(const QString& folder)
{
    QStringList paths;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    return paths;
}

float CacheFolder::folderSizeAtPath(const QString& folder)
{
    qint64 total = 0;
    for (const QString& path : allPaths(folder))
        total += fileSizeAtPath(path);
    return float(double(total) / (1024.0 * 1024.0));
}

qint64 CacheFolder::fileSizeAtPath(const QString& path)
{
    const QFileInfo item(path);
    if (item.isSymLink()) {
        // A link's own size is the length of the path it holds; what it points at is not ours.
        std::error_code error;
        const auto target = std::filesystem::read_symlink(path.toStdString(), error);
        return error ? 0 : qint64(target.native().size());
    }
    return item.exists() ? item.size() : 0;
}

bool CacheFolder::isSafeToClear(const QString& folder)
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QString target = resolved(folder);
    for (const QString& precious : {QDir::rootPath(), QDir::homePath()}) {
        if (holds(target, resolved(precious)))
            return false;
    }
    return true;
}

bool CacheFolder::isSandboxCaches(const QString& folder)
{
    // Real paths on both sides: a "Caches" or "Library" that is a link to elsewhere is refused.
    const QString real = QFileInfo(folder).canonicalFilePath();
    const QString root = QFileInfo(Sandbox::root()).canonicalFilePath();
    return !real.isEmpty() && !root.isEmpty() && real == QDir(root).filePath(QStringLiteral("Library/Caches"));
}

bool CacheFolder::clear(const QString& folder)
{
    if (!isSandboxCaches(folder) || !isSafeToClear(folder))
        return false;
    // Listed once before anything goes, so paths inside a deleted folder are found gone later.
    for (const QString& path : allPaths(folder)) {
        const QFileInfo item(path);
        if (!stillThere(item) || path.endsWith(QLatin1String(".plist")))
            continue;
        if (item.isDir() && !item.isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    return true;
}

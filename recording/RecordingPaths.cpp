/*
 * Builds the folder and file names for recordings: a stem from the local clock goes through one
 * shared check that keeps two requests in the same second apart.
 */
#include "recording/RecordingPaths.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Sandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {
QString timeStamp()
{
    return Clock::current().now().toLocalTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

// Remembered because a path may be given out before its file exists on disk.
QSet<QString>& handedOut()
{
    static QSet<QString> paths;
    return paths;
}
}

QString RecordingPaths::videoFolder()
{
    return Sandbox::documents() + QStringLiteral("/videos");
}

bool RecordingPaths::createVideoFolderIfNotExist()
{
    const QFileInfo folder(videoFolder());
    return folder.isDir() || QDir().mkpath(videoFolder());
}

QString RecordingPaths::newSegmentPath()
{
    return uniquePath(videoFolder() + '/' + timeStamp());
}

QString RecordingPaths::newMergedPath()
{
    return uniquePath(videoFolder() + '/' + timeStamp() + QStringLiteral("merge"));
}

QString RecordingPaths::uniquePath(const QString& stem)
{
    QString path = stem + QStringLiteral(".mp4");
    for (int n = 1; QFileInfo::exists(path) || handedOut().contains(path); ++n)
        path = stem + QStringLiteral("_%1.mp4").arg(n);
    // Recorded before returning, so a second request in the same second moves on to "_1".
    handedOut().insert(path);
    return path;
}

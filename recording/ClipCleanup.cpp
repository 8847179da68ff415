/*
 * Sorts clip files by the names the drafts hold. run collects those names, moves matching files
 * from the recording folder and then from tmp into the drafts' folder, and clears out the rest. In
 * both places the moving comes before the deleting, since the deleting steps do not look at the
 * draft names.
 */
#include "recording/ClipCleanup.h"

#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "recording/DraftStore.h"
#include "recording/RecordingPaths.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdio>

namespace {
// rename() replaces an older copy of the same name in one step.
void moveInto(const QString& from, const QString& folder, const QString& name)
{
    const QString to = folder + '/' + name;
    // A clip from outside the home (through a linked folder) is not taken from where it is.
    if (!Sandbox::holds(from) || !Sandbox::holds(to))
        return;
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        qWarning() << "could not keep the draft clip" << name;
}

QStringList draftClipNames()
{
    QStringList names;
    for (const DraftModel& draft : DraftStore::read())
        names << DraftStore::clipName(draft.fileName);
    return names;
}

void sortSegmentFolder(const QStringList& draftNames, const QString& draftFolder)
{
    const QString segmentFolder = RecordingPaths::videoFolder();
    QStringList listed;
    QDirIterator it(segmentFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    // The whole tree is listed before anything moves or goes, so the iterator does not walk a
    // folder that is changing.
    while (it.hasNext())
        listed << it.next();
    for (const QString& path : listed) {
        const QString name = path.section('/', -1);
        // A match is by file name alone, at any depth; the isFile check keeps a folder that shares
        // a clip's name from being moved.
        if (draftNames.contains(name) && QFileInfo(path).isFile())
            moveInto(path, draftFolder, name);
    }
    // Deepest first, so a folder is empty by the time its turn comes.
    for (auto path = listed.crbegin(); path != listed.crend(); ++path) {
        const QFileInfo entry(*path);
        if (!Sandbox::holds(*path))
            continue;
        // rmdir removes only an empty folder, and a link to a folder is deleted as a link, leaving
        // its target alone.
        if (entry.isDir() && !entry.isSymLink())
            QDir().rmdir(*path);
        else
            QFile::remove(*path);
    }
}

void keepAlbumClips(const QStringList& draftNames, const QString& draftFolder)
{
    // Of the clips in tmp, only those whose names start with "trim." are carried over; this has to
    // run before clearTmpMovies.
    for (const QString& name : draftNames)
        if (name.startsWith(QLatin1String("trim.")) && QFileInfo::exists(Sandbox::tmp() + '/' + name))
            moveInto(Sandbox::tmp() + '/' + name, draftFolder, name);
}

void clearTmpMovies()
{
    const QDir tmp(Sandbox::tmp());
    const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive;
    // Matching is case-sensitive, which is why .MOV is listed beside .mov; a name ending in .Mov
    // would stay.
    for (const QString& name : tmp.entryList({"*.mp4", "*.mov", "*.MOV"}, filters, QDir::NoSort))
        if (!Sandbox::removeInside(tmp.filePath(name)))
            qWarning() << "could not delete" << name;
}
}

void ClipCleanup::cleanNativeVideo()
{
    Dispatch::global([]() { run(); });
}

void ClipCleanup::run()
{
    QStringList names = draftClipNames();
    names.removeAll(QString());
    const QString draftFolder = AppFilePaths::draftVideos();
    // rename does not create folders, so the target has to exist before the first move.
    QDir().mkpath(draftFolder);
    sortSegmentFolder(names, draftFolder);
    keepAlbumClips(names, draftFolder);
    clearTmpMovies();
}

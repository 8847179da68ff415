/*
 * Changes the stored list of drafts by reading it whole, editing the copy and writing it back, so
 * two changes must not overlap. The list runs oldest first; row-based calls translate the display
 * row with arrayIndexForRow. Drafts are matched by clip file name, which clipName takes from an
 * address or a path.
 */
#include "recording/DraftStore.h"

#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"

#include <QFile>
#include <QUrl>
#include <algorithm>

QList<DraftModel> DraftStore::newestFirst()
{
    QList<DraftModel> drafts = read();
    std::reverse(drafts.begin(), drafts.end());
    return drafts;
}

bool DraftStore::write(const QList<DraftModel>& drafts)
{
    QVariantList list;
    for (const DraftModel& draft : drafts)
        list.append(draft.encodeWithCoder());
    return Archive::write(AppFilePaths::draftsArchive(), list);
}

DraftStore::AppendResult DraftStore::append(const DraftModel& draft)
{
    QList<DraftModel> drafts = read();
    // The name is taken from fileURL but compared with the stored fileName, so a record must carry
    // the same name in both for duplicates to be found.
    const QString name = clipName(draft.fileURL);
    for (const DraftModel& kept : drafts)
        if (kept.fileName.text() == name)
            return AppendResult::AlreadyThere;
    drafts.append(draft);
    return write(drafts) ? AppendResult::Saved : AppendResult::NotWritten;
}

bool DraftStore::dropPublished(const QString& fileName)
{
    QList<DraftModel> drafts = read();
    const qsizetype before = drafts.size();
    drafts.removeIf([&](const DraftModel& draft) { return draft.fileName.text() == fileName; });
    // Nothing to drop counts as success and skips the write.
    return drafts.size() == before || write(drafts);
}

bool DraftStore::removeAtRow(int row)
{
    QList<DraftModel> drafts = read();
    const int index = arrayIndexForRow(row, int(drafts.size()));
    // With 5 drafts, row 0 is index 4; row 5 gives -1 and row -1 gives 5, so both ends need the
    // check.
    if (index < 0 || index >= drafts.size())
        return false;
    drafts.removeAt(index);
    return write(drafts);
}

bool DraftStore::replaceAtRow(int row, const DraftModel& draft)
{
    QList<DraftModel> drafts = read();
    const int index = arrayIndexForRow(row, int(drafts.size()));
    if (index < 0 || index >= drafts.size())
        return false;
    drafts[index] = draft;
    return write(drafts);
}

QList<DraftModel> DraftStore::expire(const QDateTime& now)
{
    QList<DraftModel> drafts = read();
    QList<DraftModel> kept;
    for (const DraftModel& draft : drafts) {
        if (!draft.isExpired(now)) {
            kept.append(draft);
            continue;
        }
        // Only the last path component is used, so the path stays directly under the drafts'
        // folder. An empty name is skipped because the path would then be the folder itself.
        if (const QString name = clipName(draft.fileName); !name.isEmpty())
            Sandbox::removeInside(AppFilePaths::draftVideos() + '/' + name);
    }
    // The archive is rewritten only when something expired.
    if (kept.size() != drafts.size())
        write(kept);
    return kept;
}

QString DraftStore::count()
{
    return QString::number(read().size());
}

std::optional<DraftModel> DraftStore::findByQuestion(const QString& questionId)
{
    // Searches oldest first, so the oldest match wins.
    for (const DraftModel& draft : read())
        if (draft.question_id.text() == questionId)
            return draft;
    return std::nullopt;
}

QString DraftStore::clipName(const QString& fileUrlOrPath)
{
    const QString path = fileUrlOrPath.startsWith(QLatin1String("file:")) ? QUrl(fileUrlOrPath).path() : fileUrlOrPath;
    QString name = path.section('/', -1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        name.clear();
    return name;
}

QString DraftStore::clipCopyPath(const DraftModel& draft)
{
    const QString name = clipName(draft.fileURL);
    return name.isEmpty() ? QString() : AppFilePaths::draftVideos() + '/' + name;
}

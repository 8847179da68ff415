/*
 * Rebuilds a clip's path from its file name and its folder's name, the two things kept from the
 * address. savePath and draftCopyPath attach the file name to the app's own folders, so the
 * leading part of the incoming address has no say in the result.
 */
#include "recording/ClipLocation.h"

#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/Sandbox.h"
#include "recording/DraftStore.h"

#include <QUrl>

ClipLocation::ClipLocation(const QString& videoUrl)
{
    // QUrl turns percent escapes back into characters, so %20 in a file address becomes a space; a
    // plain path is taken as it is.
    const QString path = videoUrl.startsWith(QLatin1String("file:")) ? QUrl(videoUrl).path() : videoUrl;
    fileName_ = DraftStore::clipName(path);
    folderName_ = DraftStore::clipName(path.section('/', 0, -2));
}

QString ClipLocation::savePath() const
{
    if (fileName_.isEmpty())
        return {};
    if (folderName_ == QLatin1String("videos"))
        return Sandbox::documents() + "/videos/" + fileName_;
    return Sandbox::tmp() + '/' + fileName_;
}

QString ClipLocation::publishPath(bool isDraft) const
{
    return isDraft ? draftCopyPath() : savePath();
}

QString ClipLocation::draftCopyPath() const
{
    return fileName_.isEmpty() ? QString() : AppFilePaths::draftVideos() + '/' + fileName_;
}

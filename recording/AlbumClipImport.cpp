/*
 * Opens the movie chooser and judges the picked file by its length. The chooser hands over a path;
 * the callback either passes it on as a file URL and returns true, or deletes the copy, tells the
 * user why and returns false so that another pick can follow. Without a photo library nothing
 * opens and the callback is not run.
 */
#include "recording/AlbumClipImport.h"

#include "helpers/SharedHelpers.h"
#include "platform/media/MediaProbe.h"
#include "platform/services/ImagePickerController.h"

#include <QFile>
#include <QUrl>

void AlbumClipImport::start(QWidget* host, QObject* context, std::function<void(const QString& clipUrl)> accepted)
{
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::PhotoLibrary))
        return;
    ImagePickerController::presentMovies(host, context,
                                         [accepted](const QString& path) {
                                             if (isAcceptable(path)) {
                                                 accepted(QUrl::fromLocalFile(path).toString());
                                                 return true;
                                             }
                                             // The refused copy is ours; it goes at once.
                                             if (!path.isEmpty())
                                                 QFile::remove(path);
                                             SharedHelpers::showMessage(
                                                 QStringLiteral("请选择时间大于3秒小于10分钟的视频"));
                                             return false;
                                         },
                                         {});
}

bool AlbumClipImport::isAcceptable(const QString& path)
{
    const std::optional<MediaInfo> info = path.isEmpty() ? std::nullopt : MediaProbe::probe(path);
    // A file that cannot be probed counts as 0 seconds and so fails the lower limit; 2 is refused,
    // 3 and 599 are taken, 600 is refused.
    const qint64 seconds = info ? info->wholeSeconds() : 0;
    return seconds >= shortestClip && seconds <= longestClip;
}

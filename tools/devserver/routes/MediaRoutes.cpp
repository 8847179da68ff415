/*
 * Loads the media built into the program's resources into the server's media store at install,
 * each under its bare file name, and adds one clip a second time under the name the sample answers
 * use.
 */
#include "tools/devserver/routes/MediaRoutes.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleQuestions.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
// The match is case-sensitive, and whatever suffix is not listed is served as PNG, so a new media
// kind needs its own case here.
QString contentType(const QString& suffix)
{
    if (suffix == QLatin1String("mp4"))
        return QStringLiteral("video/mp4");
    if (suffix == QLatin1String("m3u8"))
        return QStringLiteral("application/vnd.apple.mpegurl");
    if (suffix == QLatin1String("ts"))
        return QStringLiteral("video/mp2t");
    return QStringLiteral("image/png");
}
}

void MediaRoutes::install(DevServer& server)
{
    QDirIterator files(QStringLiteral(":/devserver/media"));
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            server.putMedia(file.fileName().section('/', -1), file.readAll(),
                            contentType(QFileInfo(file.fileName()).suffix()));
    }
    // The sample answers play the four-second clip.
    QFile answer(QStringLiteral(":/devserver/media/run.mp4"));
    // Stores the same bytes under a second key, so the answers' clip name resolves without a
    // resource file of that name.
    if (answer.open(QIODevice::ReadOnly))
        server.putMedia(SampleQuestions::sampleAnswerClip, answer.readAll(), contentType("mp4"));
}

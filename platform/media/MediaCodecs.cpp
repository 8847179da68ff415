#include "platform/media/MediaCodecs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace {
// What the media calls do where the module is missing: fail with the loader's reason.
class MissingCodecs : public MediaCodecs {
public:
    explicit MissingCodecs(QString reason) : reason_(std::move(reason)) {}
    std::optional<MediaInfo> probe(const QString&) override { return std::nullopt; }
    QImage frameAt(const QString&, double) override { return {}; }
    bool merge(const MergeJob&, const MergeSettings&, const QString&, QString& error) override
    {
        error = reason_;
        return false;
    }
    bool writeTestPattern(const QString&, const TestPatternClip&, QString& error) override
    {
        error = reason_;
        return false;
    }
    std::unique_ptr<FrameConverter> frameConverter() override { return nullptr; }

private:
    QString reason_;
};

// Next to the program first (a packaged app), then where the build put it.
QStringList modulePlaces()
{
    const QString built = QStringLiteral(LUMEKO_CODECS_MODULE);
    QStringList places;
    if (QCoreApplication::instance())
        places << QCoreApplication::applicationDirPath() + '/' + QFileInfo(built).fileName();
    places << built;
    return places;
}

MediaCodecs* load()
{
    QString reason = QStringLiteral("the media codecs module is missing");
    for (const QString& place : modulePlaces()) {
        if (!QFileInfo::exists(place))
            continue;
        // Never unloaded: the codecs live as long as the program.
        QLibrary library(place);
        const auto entry = reinterpret_cast<MediaCodecsEntry>(library.resolve("lumekoMediaCodecs"));
        if (entry)
            return entry();
        reason = QStringLiteral("the media codecs module cannot be loaded: ") + library.errorString();
        qWarning("%s", qPrintable(reason));
    }
    return new MissingCodecs(reason);
}
}

MediaCodecs& MediaCodecs::loaded()
{
    static MediaCodecs* const codecs = load();
    return *codecs;
}

/*
 * Finds the codecs module on the first call and keeps the outcome, so callers meet a missing
 * module as an ordinary failed result.
 */
#include "platform/media/MediaCodecs.h"

#include "platform/foundation/ModuleLoader.h"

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
    // Callers must check for null before converting a frame.
    std::unique_ptr<FrameConverter> frameConverter() override { return nullptr; }

private:
    QString reason_;
};

MediaCodecs* loadCodecs()
{
    QString reason;
    // The cast cannot be checked by the compiler: the module's function must keep the exact
    // signature of MediaCodecsEntry.
    const auto entry = reinterpret_cast<MediaCodecsEntry>(ModuleLoader::entry(QStringLiteral(LUMEKO_CODECS_MODULE),
                                                                              "lumekoMediaCodecs",
                                                                              QStringLiteral("media codecs"), reason));
    if (entry)
        return entry();
    return new MissingCodecs(reason);
}
}

MediaCodecs& MediaCodecs::loaded()
{
    // Initialised once even when several threads call first, and a failed load is not tried again.
    // The object is not deleted here, so references to it stay valid during shutdown.
    static MediaCodecs* const codecs = loadCodecs();
    return *codecs;
}

#include "tools/devserver/routes/MediaProbe.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/ModuleLoader.h"

#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QImageReader>
#include <mutex>

namespace {
struct ClipProbe {
    ClipSecondsEntry entry = nullptr;
    QString problem;
};

// Each module is loaded once, when first asked for.
ClipProbe clipProbe()
{
    QString module = Configuration::value(QStringLiteral("devserver/clip_probe_module"));
    if (module.isEmpty())
        module = QStringLiteral(LUMEKO_CLIPPROBE_MODULE);
    static std::mutex mutex;
    static QHash<QString, ClipProbe> loaded;
    std::lock_guard lock(mutex);
    auto probe = loaded.constFind(module);
    if (probe == loaded.constEnd()) {
        QString reason;
        const auto entry = reinterpret_cast<ClipSecondsEntry>(
            ModuleLoader::entry(module, "lumekoClipSeconds", QStringLiteral("clip probe"), reason));
        probe = loaded.insert(
            module, {entry, entry ? QString() : QStringLiteral("%1 (%2)").arg(reason, QFileInfo(module).fileName())});
    }
    return *probe;
}
}

std::optional<double> MediaProbe::videoSeconds(QIODevice& source)
{
    const ClipSecondsEntry probe = clipProbe().entry;
    double seconds = 0;
    if (!probe || !source.seek(0) || !probe(source, seconds))
        return std::nullopt;
    return seconds;
}

QString MediaProbe::clipProbeProblem()
{
    return clipProbe().problem;
}

QString MediaProbe::pictureType(QIODevice& source)
{
    if (!source.seek(0))
        return {};
    // Known by what it decodes as, not by its first bytes: a picture's head followed by a page
    // is still served as the picture it starts as, but a page alone is no picture.
    QImageReader reader(&source);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png")
        return {};
    if (reader.read().isNull())
        return {};
    return format == "png" ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
}

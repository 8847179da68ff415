/*
 * Loads the Qt media module on the first call to loaded() and keeps one object for the rest of the
 * process. Without an entry point, a fallback takes over whose engines are FailingMediaEngine and
 * which reports no camera.
 */
#include "platform/media/QtMedia.h"

#include "platform/foundation/ModuleLoader.h"
#include "platform/media/FailingMediaEngine.h"

namespace {
class MissingQtMedia : public QtMedia {
public:
    MediaEngine* createEngine(QObject* parent) override { return new FailingMediaEngine(parent); }
    bool cameraAvailable() override { return false; }
    CaptureDevice* createCamera(QObject*) override { return nullptr; }
};

QtMedia* loadQtMedia()
{
    QString reason;
    const auto entry =
        reinterpret_cast<QtMediaEntry>(ModuleLoader::entry(QStringLiteral(LUMEKO_QTMEDIA_MODULE), "lumekoQtMedia",
                                                           QStringLiteral("Qt media"), reason));
    if (entry)
        return entry();
    return new MissingQtMedia;
}
}

QtMedia& QtMedia::loaded()
{
    // Static initialisation runs the load once even if threads arrive together; a failed load is
    // not tried again.
    static QtMedia* const media = loadQtMedia();
    return *media;
}

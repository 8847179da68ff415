#include "platform/media/QtMedia.h"
#include "platform/qtmedia/QtCameraDevice.h"
#include "platform/qtmedia/QtMediaEngine.h"

namespace {
class QtMediaModule : public QtMedia {
public:
    MediaEngine* createEngine(QObject* parent) override { return new QtMediaEngine(parent); }
    bool cameraAvailable() override { return QtCameraDevice::isAvailable(); }
    CaptureDevice* createCamera(QObject* parent) override { return new QtCameraDevice(parent); }
};
}

// The one symbol the module shows: the loader finds the engine and the camera through it.
extern "C" Q_DECL_EXPORT QtMedia* lumekoQtMedia()
{
    static QtMediaModule media;
    return &media;
}

/*
 * Decides which camera create() returns, asking an installed factory before the configuration and
 * the machine.
 */
#include "platform/media/CaptureDevice.h"

#include "platform/foundation/Configuration.h"
#include "platform/media/QtMedia.h"
#include "platform/media/TestPatternCamera.h"

namespace {
CaptureDevice::Factory& deviceFactory()
{
    // Built on first use, so it does not depend on the order of static initialisation; an empty
    // function means no override.
    static CaptureDevice::Factory current;
    return current;
}
}

CaptureDevice::CaptureDevice(QObject* parent) : QObject(parent) {}

CaptureDevice::~CaptureDevice() = default;

CaptureDevice* CaptureDevice::create(QObject* parent)
{
    if (deviceFactory())
        return deviceFactory()(parent);
    // The setting is tested first, so asking for the test pattern does not call QtMedia::loaded()
    // here.
    if (Configuration::value("capture/camera") != QLatin1String("test-pattern") && QtMedia::loaded().cameraAvailable())
        return QtMedia::loaded().createCamera(parent);
    return new TestPatternCamera(TestPatternCamera::settingsFromConfiguration(), parent);
}

void CaptureDevice::setFactory(Factory newFactory)
{
    deviceFactory() = std::move(newFactory);
}

/*
 * Swaps the factory behind every CaptureDevice; the setting is static, so it outlasts the test
 * that made it until uninstall() hands over an empty factory.
 */
#include "tests/support/SmallCamera.h"

#include "platform/media/CaptureDevice.h"

TestPatternCamera::Settings SmallCamera::settings()
{
    TestPatternCamera::Settings settings;
    settings.uprightSize = QSize(48, 64);
    settings.framesPerSecond = 10;
    settings.previewIntervalMs = 0;
    return settings;
}

void SmallCamera::install()
{
    CaptureDevice::setFactory([](QObject* parent) { return new TestPatternCamera(settings(), parent); });
}

void SmallCamera::uninstall()
{
    CaptureDevice::setFactory({});
}

#pragma once

#include "platform/media/TestPatternCamera.h"

// The camera of the tests that record: a test pattern small enough to keep every frame cheap,
// ten frames a second and no preview pacing, so the manual clock alone decides what is filmed.
class SmallCamera {
public:
    static TestPatternCamera::Settings settings();
    // Every capture device the app opens is a small camera, until `uninstall`.
    static void install();
    static void uninstall();
};

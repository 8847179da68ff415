#pragma once

#include <QByteArray>

class DevServer;

// Pictures the dev server serves: splash pictures per screen height and user avatars, drawn
// here so the server ships no image files.
class SampleImages {
public:
    static void install(DevServer& server);
    static QByteArray png(int width, int height, unsigned rgbTop, unsigned rgbBottom);
};

#pragma once

#include <QImage>
#include <QString>

// Pictures from a movie file, turned upright as a player shows them (cover frames, checks of
// a merged clip). Safe on any thread.
class FrameGrabber {
public:
    // The first picture at or after `seconds`; a null image when there is none.
    static QImage frameAt(const QString& path, double seconds);
};

#pragma once

#include <QSize>

// The phone screen the app runs as, in points: 375x667 unless --screen or "screen/size" says
// otherwise. Many layouts branch on it.
class DeviceProfile {
public:
    static QSize screenSize();
    static void setScreenSize(QSize size);
    static QSize parse(const QString& text);
    static bool is(int width, int height) { return screenSize() == QSize(width, height); }
};

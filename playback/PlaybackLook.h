#pragma once

#include "core/ui/Look.h"

#include <QLabel>
#include <functional>

class QSlider;

// The part of the look only playback has; the rest is the app's Look.
class PlaybackLook : public Look {
public:
    // A round 40-point avatar at (10, 10), named "headImage", that runs `onTap` when tapped.
    static QLabel* avatar(QWidget* parent, std::function<void()> onTap);
    // The inline player's thin progress line: white groove, blue played part, a dot to drag.
    static void setProgressSlider(QSlider* slider);
    // A player's centred white time text of `pointSize` points, named `name`.
    static QLabel* playerTimeLabel(QWidget* parent, const QString& name, qreal pointSize);
};

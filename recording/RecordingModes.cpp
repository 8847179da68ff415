/*
 * Turns a mode's type into its button title, time limit and bar scale, and a total into clock
 * text, without keeping any state.
 */
#include "recording/RecordingModes.h"

#include <cmath>

QString RecordingModes::title(int type)
{
    return type == 1 ? QStringLiteral("15s") : type == 2 ? QStringLiteral("60s") : QStringLiteral("5min");
}

float RecordingModes::limit(int type)
{
    return type == 1 ? 15.0f : type == 2 ? 60.0f : 300.0f;
}

double RecordingModes::scale(int type)
{
    return type == 1 ? 15.0 : type == 2 ? double(60.2f) : 300.0;
}

QString RecordingModes::timeText(double seconds)
{
    // Fractions are cut, not rounded, so 59.9 s reads "00:59".
    const int minutes = int(std::floor(seconds / 60));
    const int rest = int(std::floor(std::fmod(seconds, 60)));
    return rest < 10 ? QStringLiteral("0%1:0%2").arg(minutes).arg(rest)
                     : QStringLiteral("0%1:%2").arg(minutes).arg(rest);
}

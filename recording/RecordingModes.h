#pragma once

#include <QString>

// The three recording modes: "15s" (type 1, held down), "60s" (type 2) and "5min" (type 3),
// both tapped to start and to stop. Every lookup follows one rule: type 1 is the 15-second
// mode, type 2 the 60-second one, any other value the 5-minute one.
class RecordingModes {
public:
    static constexpr int count = 3;
    static constexpr int firstTag = 100;

    static QString title(int type);
    // The recorder's limit of the total, in seconds (single precision, as the recorder keeps it).
    static float limit(int type);
    // The seconds the progress bar's full width stands for. The 60-second mode's scale is the
    // single-precision 60.2 widened, so a stopped 60.05-s segment leaves a hair of the bar free.
    static double scale(int type);
    // Totals are sums of Clock times: a hair under the limit through rounding has reached it.
    static bool reachesLimit(double total, float limit) { return total >= double(limit) - 1e-6; }
    static bool holdsToRecord(int type) { return type == 1; }
    // The 3-second minimum mark on a bar of that width.
    static double minimumMarkX(int type, double barWidth) { return barWidth / double(limit(type)) * 3; }
    // "mm:ss" of a total: 65.3 s gives "01:05", 300 s "05:00".
    static QString timeText(double seconds);
};

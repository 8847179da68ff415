#pragma once

#include <QSize>

// What the test-pattern writer makes: the upright picture size and the turn a player applies
// (a phone records portrait as landscape frames with a quarter turn), length, frame rate, and
// which tracks the file gets, and how finely colour is stored.
struct TestPatternClip {
    QSize uprightSize{64, 36};
    int rotation = 0;
    double seconds = 1;
    int framesPerSecond = 30;
    bool video = true;
    bool audio = true;
    // Colour at every pixel (4:4:4), as screen recordings and some editors write, instead of one
    // colour sample per four pixels.
    bool fullChroma = false;
};

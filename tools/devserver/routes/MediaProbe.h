#pragma once

#include <QString>
#include <optional>

class QIODevice;

// What an object put in the store holds, read from its bytes rather than taken from what the
// uploader says. Both read `source` from its start; it must be open and allow seeking (a file or
// a buffer).
class MediaProbe {
public:
    // The length in seconds of a whole MP4 or MOV clip with a moving-picture stream and a length;
    // none for anything else, and none when the clip probe's module cannot be loaded.
    static std::optional<double> videoSeconds(QIODevice& source);
    // Why no clip can be probed: the clip probe's module is missing or does not load, named;
    // "" when it loads. The module is the build's, or the one "devserver/clip_probe_module" names;
    // asking loads it.
    static QString clipProbeProblem();
    // "image/jpeg" or "image/png" when `source` decodes as such a picture (the app's covers and
    // avatars), "" otherwise.
    static QString pictureType(QIODevice& source);
};

// The clip probe's module (FFmpeg's side, loaded when the first clip arrives, so that a program
// that stores no clip never loads FFmpeg's libraries) shows one entry, "lumekoClipSeconds": true
// with `seconds` set for a whole clip, as videoSeconds says.
using ClipSecondsEntry = bool (*)(QIODevice& source, double& seconds);

#pragma once

class CaptureDevice;
class MediaEngine;
class QObject;

// Qt Multimedia's side of the media layer: the real player engine and the machine's camera. It
// is a module of its own, loaded with the first player or camera, because Qt Multimedia brings
// the sound system's libraries, whose loading at start-up delayed the first frame.
class QtMedia {
public:
    virtual ~QtMedia() = default;
    virtual MediaEngine* createEngine(QObject* parent) = 0;
    virtual bool cameraAvailable() = 0;
    virtual CaptureDevice* createCamera(QObject* parent) = 0;

    // The module's engine and camera, loaded by the first call. Where the module cannot be loaded,
    // engines that fail every item and no camera.
    static QtMedia& loaded();
};

// The module's one entry point, "lumekoQtMedia".
using QtMediaEntry = QtMedia* (*)();

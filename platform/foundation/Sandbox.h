#pragma once

#include <QString>

// The app's private home: Documents, Library/Caches and tmp live under one root, chosen by
// --home or the app's HOME environment variable (tests use a fresh temporary folder).
class Sandbox {
public:
    static QString root();
    static void setRoot(const QString& path);

    static QString documents();
    static QString caches();
    static QString tmp();
    static QString preferences();
    // The device's photo album: the pictures and movies the pickers offer.
    static QString album();

    // The identifier for this app's vendor on this device: made once, then kept in the sandbox.
    static QString vendorIdentifier();
};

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

    // True when the folder holding `path` is, links followed, inside the home: an entry there
    // may be removed (a link itself is an entry; what it points to is not).
    static bool holds(const QString& path);
    // Every deletion of the app's own files goes through these: a link inside the home that
    // leads out of it is removed as a link, never followed, and nothing outside is touched.
    // False (and a logged reason) when the entry lies outside.
    static bool removeInside(const QString& path);
    // The entries of a folder of the home, the folder kept.
    static bool removeContentsInside(const QString& folder);

    // The home holds the user's phone number, tokens and clips: everything made from now on is
    // the owner's alone, and what an older run left readable by others is made so too (files
    // 0600, folders 0700; links are not followed).
    static void makeOwnerOnly();
};

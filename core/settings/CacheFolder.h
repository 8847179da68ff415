#pragma once

#include <QString>
#include <QStringList>

// The app's cache folder as the settings screen sees it: its size, and clearing it while the
// top-level archives (session, profile, notices, drafts) stay.
class CacheFolder {
public:
    // Every path below the folder, at any depth, in walking order; symbolic links are listed,
    // never followed.
    static QStringList allPaths(const QString& folder);

    // Megabytes (1,048,576 bytes) of everything below the folder; a folder counts its own entry.
    // A missing folder gives 0.
    static float folderSizeAtPath(const QString& folder);
    // The item's own size in bytes (a link is not followed), 0 when it no longer exists.
    static qint64 fileSizeAtPath(const QString& path);

    // Deletes what lies below the folder except paths ending in ".plist" (a ".plist" file goes
    // with a folder that is deleted). Refuses, deleting nothing, unless the folder is the
    // sandbox's own cache folder and safe to empty. False when refused.
    static bool clear(const QString& folder);
    // Whether the folder's real path is the sandbox root's real path followed by
    // "Library/Caches".
    static bool isSandboxCaches(const QString& folder);
    // A folder that is safe to empty: it exists, and is neither the file-system root, the
    // user's home, nor a folder that holds either of them.
    static bool isSafeToClear(const QString& folder);
};

#pragma once

#include <QStringList>

// Tells the user, in one alert at start-up, which of the app's stored files were damaged or
// refused and what that means for them: otherwise they are signed out or see the guide again
// with no word why. Each damaged file is told once.
class DamagedFilesAlert {
public:
    // The sentences for these files, one per file, in the order given.
    static QStringList sentences(const QStringList& paths);
    // Shows the alert for the files noted since the last call; nothing when none was.
    static void showIfAny();
};

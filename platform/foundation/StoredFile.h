#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The app's stored files are read only when they are what they claim to be: a regular file no
// larger than its kind can sanely be. A FIFO would block the launch for ever and a link to a
// device or a runaway file would be read whole, so anything else is refused with a logged reason
// and the caller goes on as with no file.
class StoredFile {
public:
    // Sizes by kind: a one-line identifier, a settings file, an archive of records.
    static constexpr qint64 identifierLimit = 4 * 1024;
    static constexpr qint64 settingsLimit = 1024 * 1024;
    static constexpr qint64 archiveLimit = 64 * 1024 * 1024;
    // A picture kept for a later launch or the image cache; the app's own log.
    static constexpr qint64 pictureLimit = 16 * 1024 * 1024;
    static constexpr qint64 logLimit = 16 * 1024 * 1024;

    enum class State { Missing, Usable, Refused };
    // Looks without opening (for readers that open the file themselves); logs a refusal.
    static State check(const QString& path, qint64 limit);
    // The bytes, or nothing when the file is missing or refused (told apart in `state`). Never
    // blocks on the file.
    static std::optional<QByteArray> read(const QString& path, qint64 limit, State* state = nullptr);

    // The one way the app writes a stored file: only into its home, never through a link (a
    // link where the file should be is replaced by the file, a linked folder that leads out of
    // the home is refused and logged), in one piece (a side file renamed over the old one) and
    // readable by the owner alone. Missing folders inside the home are made. False when nothing
    // was written.
    static bool write(const QString& path, const QByteArray& bytes);
    // Adds to the end of a log of the app's home under the same rules; a file that is no regular
    // file, or would grow past `limit`, is left as it is and refused.
    static bool append(const QString& path, const QByteArray& bytes, qint64 limit);
    // Makes the place of `path` ready for a writer that names the file itself (the settings
    // store): the folder inside the home, and no link where the file goes. False, with a logged
    // reason, when the place lies outside the home.
    static bool claim(const QString& path);

    // A file that was refused or did not read: the user is told once, and a file of the app's
    // own home is moved aside (kept, beside it, as "<name>.damaged") so that the next launch
    // starts as with no file instead of telling again.
    static void noteDamaged(const QString& path);
    // The damaged files noted since the last call, each once.
    static QStringList takeDamaged();

    // Removes what an interrupted atomic write of the app left beside its files (owner-only
    // side files with a random suffix); run at start-up, before anything is written.
    static void removeLeftoverTemporaries(const QString& folder);
};

#pragma once

#include <QFile>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <mutex>

// Where uploaded objects are kept as files: `uploads/` of the data folder (or of a temporary
// folder of the server's own while it keeps its state in memory), and `uploads-in-flight/` beside
// it for bodies still arriving, so that no upload is held in memory. An object is written whole in
// flight, then renamed into place: a kept file is always whole. Objects are named at random, never
// by what the uploader sent. Files are the owner's alone.
class UploadFolder {
public:
    UploadFolder();
    ~UploadFolder();

    // Keeps objects under `folder` from now on; what was left in flight there is removed. Empty on
    // success, else why not (the folder before stays then).
    QString use(const QString& folder);

    // A new file in flight, open for writing; null when none can be made.
    std::unique_ptr<QFile> startFile();
    // Moves a whole file in flight (written, still open) into the kept objects, on disk before it is
    // named; its object name, or "" when it cannot (the file in flight is then removed).
    QString keep(QFile& file);
    // The path of a kept object, "" for a name that is none of this folder's.
    QString pathOf(const QString& object) const;
    // The kept object open for reading; null for a name that is none of this folder's, or a
    // file there that is not a plain file of its own (a link is never followed).
    std::unique_ptr<QFile> open(const QString& object) const;
    // `path` open for reading when it is a plain file, never through a link; null otherwise.
    static std::unique_ptr<QFile> openPlain(const QString& path);
    void remove(const QString& object);
    // Removes kept objects not in `named` (left by a stop between a file's move and its row).
    void removeAllBut(const QSet<QString>& named);

private:
    QString root() const;

    mutable std::mutex mutex_;
    std::unique_ptr<QTemporaryDir> own_;
    QString folder_;
};

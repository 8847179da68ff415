#pragma once

#include <QMap>
#include <QSet>
#include <QVariantMap>
#include <mutex>
#include <optional>

class FollowGraph;
class StateStore;

// The dev server's videos and what users did to them: plays, likes, gifts, comments, follows
// and deletions. Every command reads and changes this one state, so what one reply says the
// next one says too; what users did is kept in the state store (likes, plays and gifts of every
// video are shared with the catalogue's lists). Safe to use from the connection threads.
class SampleVideos {
public:
    enum class Deletion { Deleted, NoVideo, NotUploader };

    explicit SampleVideos(StateStore& store);

    // The video's detail reply ("getvideoinfo" data) for `viewerId`, or none for an unknown or
    // deleted video. Media addresses are under `media` ("http://<host>/media").
    std::optional<QVariantMap> info(const QString& videoId, const QString& viewerId, const QString& media) const;
    // The fields a list row of the video carries: id, note, uploader, clip and cover addresses.
    QVariantMap listFields(const QString& videoId, const QString& media) const;
    // The videos `userId` uploaded, not deleted, by id.
    QStringList idsUploadedBy(const QString& userId) const;
    // The videos that play, in a fixed order, for lists.
    QStringList playableIds() const;

    bool addPlays(const QString& videoId, const QString& userId, int count);
    bool setPraised(const QString& videoId, const QString& userId, bool praised);
    Deletion remove(const QString& videoId, const QString& userId);
    // Whether the video is one of these (and not deleted), or was deleted here.
    bool knows(const QString& videoId) const;
    bool isDeleted(const QString& videoId) const;

    // Who follows whom is the server's one follow graph; the videos read it for their marks.
    void useFollowGraph(const FollowGraph* graph);

    // Comments of a video, newest first.
    QList<QVariantMap> comments(const QString& videoId) const;
    // Adds the comment (its id and time filled in) and returns it as kept; nothing for a deleted
    // video. Callers check that
    // the video is listed somewhere.
    std::optional<QVariantMap> addComment(const QString& videoId, QVariantMap row);
    // Empty on success, else the server's reason.
    QString removeComment(const QString& commentId, const QString& userId);

private:
    struct Video {
        QVariantMap fields;
        QString clip;  // file under /media/
        QString stream;  // HLS playlist under /media/, if any
        qint64 plays = 0;  // before this server kept any: seeded as a kept row
        qint64 praises = 0;
        qint64 minutesOld = 0;  // uploaded this long before the world was made
    };

    void addSamples();
    void addSampleComments();
    // What the seeded notices name: their comments and the deleted video.
    void addNoticeSubjects();
    // The video unless unknown or deleted.
    const Video* find(const QString& videoId) const;

    mutable std::mutex mutex_;
    StateStore& store_;
    QMap<QString, Video> videos_;
    const FollowGraph* followGraph_ = nullptr;
};

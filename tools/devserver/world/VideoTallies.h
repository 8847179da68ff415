#pragma once

#include <QMap>
#include <QString>
#include <optional>

class StateStore;

// What users did to the videos, kept in the state store: likes, plays and gifts of any video
// (shared by every list that shows it), and when each sample video was uploaded.
class VideoTallies {
public:
    explicit VideoTallies(StateStore& store);

    void setPraise(const QString& videoId, const QString& userId, bool praised);
    // `count` plays of the video reported by `userId` ("" for nobody signed in), as one row.
    void addPlays(const QString& videoId, const QString& userId, qint64 count);
    // The plays a sample video had before this server kept any: one row, in every new store and
    // in a file of an older schema (which kept them in memory). A video is seeded once.
    void seedPlays(const QString& videoId, qint64 count);
    // When a sample video was uploaded: `minutes` before the world was made (in every new store,
    // and in a file of an older schema when it is opened). A video is seeded once.
    void seedUploadAge(const QString& videoId, qint64 minutes);
    // When a seeded sample video was uploaded, in ms since the epoch; nothing for any other.
    std::optional<qint64> uploadedAt(const QString& videoId);
    void addGift(const QString& videoId, const QString& senderId, const QString& giftId);
    // What users did to a video here, and whether `viewerId` likes it.
    struct Counts {
        qint64 praises = 0;
        qint64 plays = 0;
        qint64 gifts = 0;
        qint64 comments = 0;
        bool praisedByViewer = false;
    };
    Counts countsOf(const QString& videoId, const QString& viewerId);

    // Puts every seed so far into the store's tables: a new file, or one of a schema that kept
    // them in memory. Called under the store's lock, which also guards the seeds.
    void addSeededPlays();
    void addSeededAges();

private:
    void addSeededPlay(const QString& videoId, qint64 count);
    void addSeededAge(const QString& videoId, qint64 minutes);

    StateStore& store_;
    QMap<QString, qint64> seededPlays_;
    QMap<QString, qint64> seededAges_;
};

#pragma once

#include <QHash>
#include <QMap>
#include <QSet>
#include <QVariantMap>
#include <functional>
#include <mutex>
#include <optional>

class FollowGraph;
class StateStore;

// What the dev server's lists show, kept in one place so every list and "getvideoinfo" agree:
// the videos with their plays and likes, the special topics with their videos, the answered
// questions, the hot feed that mixes all three, the home channels (the default list and each
// user's own order) and who follows whom. Addresses of pictures are paths on the server
// ("/media/..." or "/catalogue/..."); the commands put the host in front. What users do (likes,
// plays, published videos, channel orders) is kept in the state store. Thread-safe.
class SampleCatalogue {
public:
    explicit SampleCatalogue(StateStore& store);

    // "getvideoinfo" of one video for a viewer: its fields with the current counts and the
    // viewer's like; nothing for an unknown id.
    std::optional<QVariantMap> videoInfo(const QString& videoId, const QString& viewerId) const;
    bool hasVideo(const QString& videoId) const;
    bool addPlays(const QString& videoId, const QString& userId, qint64 count);
    // Likes or unlikes; false for an unknown video.
    bool setPraise(const QString& videoId, const QString& userId, bool praised);

    // A video the app published: it gets the next free id and is listed from then on with its
    // own cover and clip, on its uploader's page and in its topic ("activity_id"). Returns the id.
    QString addUploadedVideo(QVariantMap fields);
    // The videos `userId` published here, newest first.
    QStringList publishedIdsOf(const QString& userId) const;
    // Takes a video its uploader published off every list; false when `userId` did not publish it.
    bool removePublished(const QString& videoId, const QString& userId);
    // Whether the topic is one of the world's.
    bool hasTopic(const QString& topicId) const;
    // Questions answered through the app ("uploadanswervideo").
    void markAnswered(const QString& questionId);
    bool isAnswered(const QString& questionId) const;

    // The hot feed, 45 items of all kinds, as the viewer sees them.
    QVariantList hotItems(const QString& viewerId) const;
    // A topic's header fields, its figures counted from what it lists; nothing for an unknown id.
    std::optional<QVariantMap> topic(const QString& topicId) const;
    // A topic's works (the videos it lists) and players (the people who uploaded them).
    struct Figures {
        int works = 0;
        int players = 0;
    };
    Figures figuresOfTopic(const QString& topicId) const;
    QVariantList topicVideos(const QString& topicId, const QString& viewerId) const;

    QVariantList defaultChannels() const;
    // The user's own order when one was set, else the default list.
    QVariantList channelsOf(const QString& userId) const;
    void setChannelsOf(const QString& userId, const QVariantList& channels);
    QStringList channelTags() const;

    // Who follows whom is the server's one follow graph; the feeds read it for their marks.
    void useFollowGraph(const FollowGraph* graph);
    // Where the hot feed's questions are read, so they read as the question store has them.
    using QuestionSource = std::function<std::optional<QVariantMap>(const QString& questionId)>;
    void useQuestions(QuestionSource source);

    // Adds a video, or replaces one of the same id.
    void addVideo(const QVariantMap& fields, qint64 plays, qint64 praises);
    // Adds a sample video uploaded `minutesOld` before the world was made.
    void addSampleVideo(const QVariantMap& fields, qint64 plays, qint64 praises, qint64 minutesOld);
    // Feed items of these videos in this order, as the viewer sees them; unknown ids are left out.
    QVariantList videoItems(const QStringList& videoIds, const QString& viewerId) const;
    // The ids of the videos `userId` uploaded, newest id first.
    QStringList videoIdsOf(const QString& userId) const;
    // Whether `userId` uploaded any listed video.
    bool isUploader(const QString& userId) const;
    // Feed items of every video uploaded by someone the viewer follows, newest id first.
    QVariantList videosOfFollowed(const QString& viewerId) const;

private:
    struct Video {
        QVariantMap fields;
        qint64 praises = 0;
    };
    QVariantMap feedItem(const Video& video, const QString& viewerId) const;
    // Likes, plays and the viewer's like kept in the store, added to the video's own counts.
    QVariantMap countsOf(const Video& video, const QString& viewerId) const;
    // The video's fields with its upload time as kept.
    QVariantMap datedFields(const Video& video) const;
    void loadPublished();
    // Whether the video is listed and not deleted; the mutex is held.
    bool isListed(const QString& videoId) const;
    // The videos a topic lists, and its figures; the mutex is held.
    QStringList topicVideoIds(const QString& topicId) const;
    Figures topicFigures(const QString& topicId) const;

    mutable std::mutex mutex_;
    QMap<QString, Video> videos_;
    // Video ids, topic maps and question maps in hot-feed order, each with its kind.
    QVariantList hot_;
    QHash<QString, QVariantMap> topics_;
    QHash<QString, QStringList> topicVideos_;
    QVariantList channels_;
    QSet<QString> answered_;
    StateStore& store_;
    bool follows(const QString& follower, const QString& followed) const;
    const FollowGraph* followGraph_ = nullptr;
    QuestionSource questions_;
};

#pragma once

#include <QHash>
#include <QList>
#include <QVariantMap>

// The dev server's sample content, made once: videos (the detail screen's three and the feeds'
// own), special topics with and without banner or description, answered questions, the hot
// feed of 45 items of every kind (one video without an address) and ten home channels.
// Picture addresses are server paths; absolute() puts a host in front of them.
class SampleFeedContent {
public:
    struct VideoSeed {
        QVariantMap fields;
        qint64 plays = 0;
        qint64 praises = 0;
        // How long before the world was made it was uploaded.
        qint64 minutesOld = 0;
    };
    // The ages of the detail screen's own videos, which the catalogue and the detail share.
    static constexpr qint64 coachVideoAge = 25 * 60 + 30;
    static constexpr qint64 ownVideoAge = 39 * 60;

    static QList<VideoSeed> videos();
    // The invitation of 林教练's morning run (video "30001") by 陈跑跑 to the topic "冬季晨跑",
    // the same wherever the video is told of.
    static QVariantList invitation();
    static QList<QVariantMap> topics();
    static QHash<QString, QStringList> topicVideoIds();
    // The listed topics beyond the three featured ones: ids from firstListedTopic, topic i holding
    // i videos.
    static constexpr int firstListedTopic = 100;
    static constexpr int listedTopicCount = 20;
    static QString listedTopicName(int i);
    // The rows that stand for what the app must cope with, each with why: a withdrawn video,
    // videos with no address to play, one whose stream only a player of another protocol reads,
    // and a banner of a video taken down (no id).
    static const QHash<QString, QString>& markedVideos();
    // Video entries carry only "element_type" and "video_id"; the catalogue fills them.
    static QVariantList hotFeed();
    static QVariantList channels();

    static QString coverPath(const QString& videoId);
    // One of the clips the dev server serves, as a server path ("/media/...").
    static QString sampleClip(int i);
    // The tree with every server path ("/media/...", "/catalogue/...") made a full address.
    static QVariant absolute(const QVariant& tree, const QString& host);
    // A picture for a "/catalogue/<name>.png" path, drawn from its name.
    static QByteArray picture(const QString& name);
};

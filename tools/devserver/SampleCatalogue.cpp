/*
 * Holds the videos, topics, channels and hot feed in memory and shapes them for the viewer who
 * asks. The constructor fills them from the sample content; uploads, plays, likes and channel
 * choices then change them. Stored videos keep their raw fields and counters, while like and
 * follow states are worked out per viewer on each read. Public methods take the mutex themselves,
 * whereas feedItem and follows take none, so they can be called with it held. The follow graph and
 * question source come from outside and may be absent.
 */
#include "tools/devserver/SampleCatalogue.h"

#include "tools/devserver/FollowGraph.h"

#include "tools/devserver/SampleFeedContent.h"
#include <algorithm>

SampleCatalogue::SampleCatalogue()
{
    for (const SampleFeedContent::VideoSeed& seed : SampleFeedContent::videos())
        addVideo(seed.fields, seed.plays, seed.praises);
    hot_ = SampleFeedContent::hotFeed();
    for (const QVariantMap& topic : SampleFeedContent::topics())
        topics_.insert(topic.value("activity_id").toString(), topic);
    topicVideos_ = SampleFeedContent::topicVideoIds();
    channels_ = SampleFeedContent::channels();
}

// Adding an id that is already there replaces the whole entry, its likes included.
void SampleCatalogue::addVideo(const QVariantMap& fields, qint64 plays, qint64 praises)
{
    std::lock_guard lock(mutex_);
    Video video;
    video.fields = fields;
    video.plays = plays;
    video.praises = praises;
    videos_.insert(fields.value("video_id").toString(), video);
}

std::optional<QVariantMap> SampleCatalogue::videoInfo(const QString& videoId, const QString& viewerId) const
{
    std::lock_guard lock(mutex_);
    const auto it = videos_.constFind(videoId);
    if (it == videos_.constEnd())
        return std::nullopt;
    QVariantMap data = it->fields;
    // A withdrawn video (state below 10) tells nothing more.
    if (data.value("video_state").toInt() < 10)
        return QVariantMap{{"video_id", videoId}, {"video_state", data.value("video_state")}};
    // Without a stored cover both pictures are derived from the video id, so the uploader's
    // portrait is replaced as well.
    if (data.value("cover_uri").toString().isEmpty()) {
        data.insert("cover_uri", SampleFeedContent::coverPath(videoId));
        data.insert("upload_user_portrait_uri", SampleFeedContent::coverPath(videoId));
    }
    data.insert("play_total", QString::number(it->plays));
    data.insert("praise_count", QString::number(it->praises));
    data.insert("praise_state", it->praisedBy.contains(viewerId) ? "true" : "false");
    // The uploader is read from "upload_user_id" here, while the feeds and the lookups by uploader
    // use "user_id". A video's fields need both for the two views to agree.
    data.insert("attention_state", follows(viewerId, data.value("upload_user_id").toString()) ? "true" : "false");
    // These keys belong to the feed form of a video and are dropped from the detail.
    for (const char* key : {"element_type", "user_id", "user_name", "user_type", "portrait_uri"})
        data.remove(key);
    return data;
}

QString SampleCatalogue::addUploadedVideo(QVariantMap fields)
{
    QString id;
    {
        // The lock covers only the taking of the number, which keeps simultaneous uploads from
        // sharing an id. It is released before addVideo, which locks again.
        std::lock_guard lock(mutex_);
        id = QString::number(nextUploadedId_++);
    }
    fields.insert("video_id", id);
    fields.insert("video_state", "10");
    addVideo(fields, 0, 0);
    return id;
}

void SampleCatalogue::markAnswered(const QString& questionId)
{
    std::lock_guard lock(mutex_);
    answered_.insert(questionId);
}

bool SampleCatalogue::isAnswered(const QString& questionId) const
{
    std::lock_guard lock(mutex_);
    return answered_.contains(questionId);
}

bool SampleCatalogue::hasVideo(const QString& videoId) const
{
    std::lock_guard lock(mutex_);
    return videos_.contains(videoId);
}

bool SampleCatalogue::addPlays(const QString& videoId, qint64 count)
{
    std::lock_guard lock(mutex_);
    auto it = videos_.find(videoId);
    if (it == videos_.end())
        return false;
    // A negative count is treated as 0, so the total never goes down.
    it->plays += qMax<qint64>(0, count);
    return true;
}

bool SampleCatalogue::setPraise(const QString& videoId, const QString& userId, bool praised)
{
    std::lock_guard lock(mutex_);
    auto it = videos_.find(videoId);
    if (it == videos_.end())
        return false;
    // The set of users decides whether the counter moves, so repeating a request changes nothing:
    // from 5 praises, liking twice gives 6 and one unlike gives 5 again. The result only says
    // whether the video exists.
    if (praised && !it->praisedBy.contains(userId)) {
        it->praisedBy.insert(userId);
        ++it->praises;
    } else if (!praised && it->praisedBy.remove(userId)) {
        --it->praises;
    }
    return true;
}

// The caller must hold the mutex, since the video is a reference into the map. The cover is always
// the derived one, even when the fields name another.
QVariantMap SampleCatalogue::feedItem(const Video& video, const QString& viewerId) const
{
    QVariantMap item = video.fields;
    const QString id = item.value("video_id").toString();
    item.insert("element_type", "1");
    item.insert("cover_uri", SampleFeedContent::coverPath(id));
    // A count the feed fixes for its look stays; the others follow the likes.
    if (!item.contains("praise_count"))
        item.insert("praise_count", QString::number(video.praises));
    item.insert("play_total", QString::number(video.plays));
    item.insert("praise_state", video.praisedBy.contains(viewerId) ? "true" : "false");
    item.insert("attention_state", follows(viewerId, item.value("user_id").toString()) ? "true" : "false");
    return item;
}

QVariantList SampleCatalogue::hotItems(const QString& viewerId) const
{
    std::lock_guard lock(mutex_);
    QVariantList items;
    for (const QVariant& entry : hot_) {
        const QVariantMap map = entry.toMap();
        const auto video = videos_.constFind(map.value("video_id").toString());
        // Videos and questions are rebuilt for each read so their counts and states are current;
        // an entry that cannot be resolved goes out as it was seeded. The question source runs
        // with the mutex held, so it must not call back into a method here that locks.
        if (map.value("element_type") == QLatin1String("1") && video != videos_.constEnd())
            items.append(feedItem(*video, viewerId));
        else if (map.value("element_type") == QLatin1String("3") && questions_)
            items.append(questions_(map.value("question_id").toString()).value_or(map));
        else
            items.append(entry);
    }
    return items;
}

QVariantList SampleCatalogue::videoItems(const QStringList& videoIds, const QString& viewerId) const
{
    std::lock_guard lock(mutex_);
    QVariantList items;
    // The result follows the order of the given ids, and unknown ids are left out, so it can be
    // shorter than the request.
    for (const QString& id : videoIds)
        if (const auto video = videos_.constFind(id); video != videos_.constEnd())
            items.append(feedItem(*video, viewerId));
    return items;
}

QStringList SampleCatalogue::videoIdsOf(const QString& userId) const
{
    std::lock_guard lock(mutex_);
    QStringList ids;
    // Goes backwards through the map to put the highest ids first. The keys are text, so this
    // matches numeric order only while ids have the same length.
    for (auto video = videos_.constEnd(); video != videos_.constBegin();) {
        --video;
        if (video->fields.value("user_id").toString() == userId)
            ids.append(video.key());
    }
    return ids;
}

bool SampleCatalogue::isUploader(const QString& userId) const
{
    std::lock_guard lock(mutex_);
    return std::any_of(videos_.cbegin(), videos_.cend(),
                       [&](const Video& video) { return video.fields.value("user_id").toString() == userId; });
}

QVariantList SampleCatalogue::videosOfFollowed(const QString& viewerId) const
{
    std::lock_guard lock(mutex_);
    QVariantList items;
    for (auto video = videos_.constEnd(); video != videos_.constBegin();) {
        --video;
        if (follows(viewerId, video->fields.value("user_id").toString()))
            items.append(feedItem(*video, viewerId));
    }
    return items;
}

std::optional<QVariantMap> SampleCatalogue::topic(const QString& topicId) const
{
    std::lock_guard lock(mutex_);
    const auto it = topics_.constFind(topicId);
    if (it == topics_.constEnd())
        return std::nullopt;
    return *it;
}

QVariantList SampleCatalogue::topicVideos(const QString& topicId, const QString& viewerId) const
{
    QStringList ids;
    {
        // Only the ids are copied under the lock; videoItems takes it again, so it has to be free
        // by then. An unknown topic gives an empty list.
        std::lock_guard lock(mutex_);
        ids = topicVideos_.value(topicId);
    }
    return videoItems(ids, viewerId);
}

QVariantList SampleCatalogue::defaultChannels() const
{
    std::lock_guard lock(mutex_);
    return channels_;
}

QVariantList SampleCatalogue::channelsOf(const QString& userId) const
{
    std::lock_guard lock(mutex_);
    // The default channels apply until the user has saved a choice. A saved empty list counts as a
    // choice and stays empty.
    return userChannels_.value(userId, channels_);
}

void SampleCatalogue::setChannelsOf(const QString& userId, const QVariantList& channels)
{
    std::lock_guard lock(mutex_);
    userChannels_.insert(userId, channels);
}

// Tags come from the default channels, not from what a user has picked.
QStringList SampleCatalogue::channelTags() const
{
    std::lock_guard lock(mutex_);
    QStringList tags;
    for (const QVariant& channel : channels_)
        tags.append(channel.toMap().value("kind_tag").toString());
    return tags;
}

void SampleCatalogue::useQuestions(QuestionSource source)
{
    std::lock_guard lock(mutex_);
    questions_ = std::move(source);
}

// The graph is not owned and must outlive its use here. The pointer is set without the mutex, so
// this belongs before requests are served.
void SampleCatalogue::useFollowGraph(const FollowGraph* graph)
{
    followGraph_ = graph;
}

bool SampleCatalogue::follows(const QString& follower, const QString& followed) const
{
    // Without a graph nobody follows anyone, which leaves the feed of followed users empty.
    return followGraph_ && followGraph_->follows(follower, followed);
}

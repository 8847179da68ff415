/*
 * Serves videos, topics and channels from sample content held in memory together with uploads kept
 * in the store. Videos of both sorts sit in videos_, while plays, likes, gifts and comments come
 * from the store's tallies and are merged in at each read. Public reads of the in-memory lists
 * take mutex_ and then call helpers such as isListed(), topicVideoIds(), topicFigures() and
 * feedItem(), which take no lock and rely on the caller's. Removing an upload only marks it in
 * deleted_videos, so isListed() is what decides whether a video still shows.
 */
#include "tools/devserver/world/SampleCatalogue.h"

#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/ServerTime.h"
#include "tools/devserver/world/StateStore.h"
#include "tools/devserver/world/VideoTallies.h"

#include "tools/devserver/world/SampleFeedContent.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {
constexpr qint64 firstPublishedId = 39001;
}

SampleCatalogue::SampleCatalogue(StateStore& store) : store_(store)
{
    // Uploads are loaded through a callback that captures this object, so the catalogue must stay
    // at its address for as long as the store may call it.
    store_.whenOpened([this]() { loadPublished(); });
    for (const SampleFeedContent::VideoSeed& seed : SampleFeedContent::videos())
        addSampleVideo(seed.fields, seed.plays, seed.praises, seed.minutesOld);
    hot_ = SampleFeedContent::hotFeed();
    for (const QVariantMap& topic : SampleFeedContent::topics())
        topics_.insert(topic.value("activity_id").toString(), topic);
    topicVideos_ = SampleFeedContent::topicVideoIds();
    channels_ = SampleFeedContent::channels();
}

void SampleCatalogue::loadPublished()
{
    // Removed uploads are loaded as well and stay hidden through isListed(). Plays and likes start
    // from 0 here because uploads have no sample figures; what users did is in the tallies.
    for (const QVariantList& row : store_.rows("SELECT fields FROM published ORDER BY video_id"))
        addVideo(StateStore::map(row.value(0)), 0, 0);
}

QVariantMap SampleCatalogue::countsOf(const Video& video, const QString& viewerId) const
{
    const QString id = video.fields.value("video_id").toString();
    const VideoTallies::Counts done = store_.tallies().countsOf(id, viewerId);
    // Likes are the sample number held in memory plus those counted: 120 and 3 show as 123. Plays
    // add nothing here, because addVideo() has already handed the sample plays to the tallies.
    QVariantMap counts{{"praise_count", QString::number(video.praises + done.praises)},
                       {"play_total", QString::number(done.plays)},
                       {"praise_state", done.praisedByViewer ? "true" : "false"},
                       {"gift_count", QString::number(done.gifts)},
                       {"comment_count", QString::number(done.comments)}};
    return counts;
}

void SampleCatalogue::addVideo(const QVariantMap& fields, qint64 plays, qint64 praises)
{
    // The fields must carry "video_id", as it is the key for both the tallies and videos_. Adding
    // an id that is already there replaces its entry.
    std::lock_guard lock(mutex_);
    Video video;
    video.fields = fields;
    video.praises = praises;
    store_.tallies().seedPlays(fields.value("video_id").toString(), plays);
    videos_.insert(fields.value("video_id").toString(), video);
}

void SampleCatalogue::addSampleVideo(const QVariantMap& fields, qint64 plays, qint64 praises, qint64 minutesOld)
{
    store_.tallies().seedUploadAge(fields.value("video_id").toString(), minutesOld);
    addVideo(fields, plays, praises);
}

QVariantMap SampleCatalogue::datedFields(const Video& video) const
{
    QVariantMap fields = video.fields;
    // The upload time is put into a copy at each read. If the tallies know no time for the video,
    // whatever upload_time the fields hold stays.
    if (const auto at = store_.tallies().uploadedAt(fields.value("video_id").toString()))
        fields.insert("upload_time", ServerTime::atMillis(*at));
    return fields;
}

// The look-up goes by videos_ alone, so an upload that was removed still answers here; hasVideo()
// is the check that leaves it out.
std::optional<QVariantMap> SampleCatalogue::videoInfo(const QString& videoId, const QString& viewerId) const
{
    std::lock_guard lock(mutex_);
    const auto it = videos_.constFind(videoId);
    if (it == videos_.constEnd())
        return std::nullopt;
    QVariantMap data = datedFields(*it);
    // A withdrawn video (state below 10) tells nothing more.
    if (data.value("video_state").toInt() < 10)
        return QVariantMap{{"video_id", videoId}, {"video_state", data.value("video_state")}};
    // An empty cover also replaces the uploader's portrait, whatever portrait the fields had.
    if (data.value("cover_uri").toString().isEmpty()) {
        data.insert("cover_uri", SampleFeedContent::coverPath(videoId));
        data.insert("upload_user_portrait_uri", SampleFeedContent::coverPath(videoId));
    }
    data.insert(countsOf(*it, viewerId));
    data.insert("attention_state", follows(viewerId, data.value("upload_user_id").toString()) ? "true" : "false");
    // The same stored fields also serve the feed rows, so the keys of a feed row are taken out of
    // this copy.
    for (const char* key : {"element_type", "user_id", "user_name", "user_type", "portrait_uri"})
        data.remove(key);
    return data;
}

QString SampleCatalogue::addUploadedVideo(QVariantMap fields)
{
    QString id;
    store_.transaction([&]() {
        // With no uploads yet the maximum reads as 0 and the first id is 39001; after that each is
        // one above the highest. Removed uploads keep their row in published, so their ids are not
        // used again.
        id = QString::number(
            std::max(store_.value("SELECT MAX(video_id) FROM published").toLongLong() + 1, firstPublishedId));
        // Both fields have to be set before the map is written as JSON, because loadPublished()
        // later gets the video's key from that JSON alone.
        fields.insert("video_id", id);
        fields.insert("video_state", "10");
        // COALESCE stores an upload without a topic under an empty activity_id instead of NULL.
        store_.run("INSERT INTO published (video_id, user_id, activity_id, fields) VALUES (?, ?, COALESCE(?, ''), ?)",
                   {id.toLongLong(), fields.value("user_id"), fields.value("activity_id").toString(),
                    StateStore::json(fields)});
    });
    // The video enters memory after the transaction, so mutex_ is not held during the database
    // work.
    addVideo(fields, 0, 0);
    return id;
}

QStringList SampleCatalogue::publishedIdsOf(const QString& userId) const
{
    QStringList ids;
    // published is searched by number while deleted_videos is given its ids as text, hence the
    // cast before comparing. This reads the store alone and needs no lock.
    for (const QVariantList& row :
         store_.rows("SELECT video_id FROM published WHERE user_id = ? AND CAST(video_id AS TEXT) NOT IN (SELECT "
                     "video_id FROM deleted_videos) ORDER BY video_id DESC",
                     {userId}))
        ids.append(row.value(0).toString());
    return ids;
}

bool SampleCatalogue::removePublished(const QString& videoId, const QString& userId)
{
    bool removed = false;
    store_.transaction([&]() {
        // The upload must belong to the user and not be removed already, so a second call gives
        // false. The return leaves only the lambda, with `removed` still false.
        if (!store_.value("SELECT 1 FROM published WHERE video_id = ? AND user_id = ?", {videoId.toLongLong(), userId})
                 .isValid()
            || store_.value("SELECT 1 FROM deleted_videos WHERE video_id = ?", {videoId}).isValid())
            return;
        // The published row and the entry in videos_ stay; this mark hides the video from the
        // lists, and its comments are deleted for good.
        store_.run("INSERT INTO deleted_videos (video_id) VALUES (?)", {videoId});
        store_.run("DELETE FROM comments WHERE video_id = ?", {videoId});
        removed = true;
    });
    return removed;
}

bool SampleCatalogue::isListed(const QString& videoId) const
{
    // Reads videos_ without locking, so the caller must hold mutex_.
    return videos_.contains(videoId)
        && !store_.value("SELECT 1 FROM deleted_videos WHERE video_id = ?", {videoId}).isValid();
}

bool SampleCatalogue::hasTopic(const QString& topicId) const
{
    std::lock_guard lock(mutex_);
    return topics_.contains(topicId);
}

void SampleCatalogue::markAnswered(const QString& questionId)
{
    std::lock_guard lock(mutex_);
    // Answered questions are held in memory and not written to the store, so a new catalogue
    // starts with none.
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
    return isListed(videoId);
}

bool SampleCatalogue::addPlays(const QString& videoId, const QString& userId, qint64 count)
{
    // hasVideo() releases mutex_ before the tally is written. An unknown or removed video gives
    // false and nothing is counted.
    if (!hasVideo(videoId))
        return false;
    store_.tallies().addPlays(videoId, userId, count);
    return true;
}

bool SampleCatalogue::setPraise(const QString& videoId, const QString& userId, bool praised)
{
    if (!hasVideo(videoId))
        return false;
    store_.tallies().setPraise(videoId, userId, praised);
    return true;
}

QVariantMap SampleCatalogue::feedItem(const Video& video, const QString& viewerId) const
{
    QVariantMap item = datedFields(video);
    const QString id = item.value("video_id").toString();
    item.insert("element_type", "1");
    // A published video shows the cover its uploader chose.
    if (item.value("cover_uri").toString().isEmpty())
        item.insert("cover_uri", SampleFeedContent::coverPath(id));
    // A count the feed fixes for its look stays; the others follow the likes.
    QVariantMap counts = countsOf(video, viewerId);
    // Inserting a map overwrites equal keys, so the count has to be dropped here for the fixed one
    // to survive.
    if (item.contains("praise_count"))
        counts.remove("praise_count");
    item.insert(counts);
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
        if (map.value("element_type") == QLatin1String("1") && video != videos_.constEnd() && isListed(video.key()))
            items.append(feedItem(*video, viewerId));
        else if (map.value("element_type") == QLatin1String("2")) {
            QVariantMap topic = map;
            // The count is worked out at each read, so uploads to the topic and removals show at
            // once.
            topic.insert("video_count", QString::number(topicFigures(map.value("activity_id").toString()).works));
            items.append(topic);
        } else if (map.value("element_type") == QLatin1String("3") && questions_)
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
    for (const QString& id : videoIds)
        if (const auto video = videos_.constFind(id); video != videos_.constEnd() && isListed(id))
            items.append(feedItem(*video, viewerId));
    return items;
}

QStringList SampleCatalogue::videoIdsOf(const QString& userId) const
{
    std::lock_guard lock(mutex_);
    QStringList ids;
    // Walking the map backwards gives the highest ids first. Keys compare as text, so that matches
    // number order only while all ids have the same length: "9999" would come before "39001".
    for (auto video = videos_.constEnd(); video != videos_.constBegin();) {
        --video;
        if (video->fields.value("user_id").toString() == userId && isListed(video.key()))
            ids.append(video.key());
    }
    return ids;
}

bool SampleCatalogue::isUploader(const QString& userId) const
{
    std::lock_guard lock(mutex_);
    // Removed and withdrawn videos count too, since neither isListed() nor the state is asked.
    return std::any_of(videos_.cbegin(), videos_.cend(),
                       [&](const Video& video) { return video.fields.value("user_id").toString() == userId; });
}

QVariantList SampleCatalogue::videosOfFollowed(const QString& viewerId) const
{
    std::lock_guard lock(mutex_);
    QVariantList items;
    for (auto video = videos_.constEnd(); video != videos_.constBegin();) {
        --video;
        // Without a follow graph follows() is false for everyone, so the list is empty.
        if (follows(viewerId, video->fields.value("user_id").toString()) && isListed(video.key()))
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
    QVariantMap header = *it;
    // The sample header's own counts are overwritten with figures taken from the videos listed
    // now.
    const Figures figures = topicFigures(topicId);
    header.insert("activity_player_count", QString::number(figures.players));
    header.insert("activity_video_count", QString::number(figures.works));
    return header;
}

SampleCatalogue::Figures SampleCatalogue::figuresOfTopic(const QString& topicId) const
{
    std::lock_guard lock(mutex_);
    return topicFigures(topicId);
}

QStringList SampleCatalogue::topicVideoIds(const QString& topicId) const
{
    // Videos published to the topic come first, newest first.
    QStringList ids;
    for (const QVariantList& row :
         store_.rows("SELECT video_id FROM published WHERE activity_id = ? ORDER BY video_id DESC", {topicId}))
        ids.append(row.value(0).toString());
    ids += topicVideos_.value(topicId);
    // This drops removed videos, and also an upload whose row is stored but which
    // addUploadedVideo() has not yet put into videos_.
    ids.removeIf([this](const QString& id) { return !isListed(id); });
    return ids;
}

SampleCatalogue::Figures SampleCatalogue::topicFigures(const QString& topicId) const
{
    // Works are the videos the topic lists, players the people who uploaded them.
    const QStringList ids = topicVideoIds(topicId);
    QSet<QString> players;
    for (const QString& id : ids)
        players.insert(videos_.value(id).fields.value("user_id").toString());
    // The set counts each uploader once: three videos by two people give 3 works and 2 players.
    return {int(ids.size()), int(players.size())};
}

QVariantList SampleCatalogue::topicVideos(const QString& topicId, const QString& viewerId) const
{
    QStringList ids;
    {
        // The inner block releases mutex_ before videoItems(), which takes it itself. A video
        // removed in between is left out there by its own check.
        std::lock_guard lock(mutex_);
        ids = topicVideoIds(topicId);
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
    const QVariant own = store_.value("SELECT list FROM channels WHERE user_id = ?", {userId});
    // Only a missing row falls back to the default channels. A user who saved an empty list has a
    // row and gets the empty list back.
    if (!own.isValid())
        return defaultChannels();
    return QJsonDocument::fromJson(own.toString().toUtf8()).array().toVariantList();
}

void SampleCatalogue::setChannelsOf(const QString& userId, const QVariantList& channels)
{
    // One row per user: saving again replaces the whole list rather than adding to it.
    store_.run("INSERT INTO channels (user_id, list) VALUES (?, ?) ON CONFLICT (user_id) DO UPDATE SET list = "
               "excluded.list",
               {userId,
                QString::fromUtf8(
                    QJsonDocument(QJsonArray::fromVariantList(channels)).toJson(QJsonDocument::Compact))});
}

QStringList SampleCatalogue::channelTags() const
{
    std::lock_guard lock(mutex_);
    QStringList tags;
    // The tags are those of the default channels, not of any user's own list.
    for (const QVariant& channel : channels_)
        tags.append(channel.toMap().value("kind_tag").toString());
    return tags;
}

void SampleCatalogue::useQuestions(QuestionSource source)
{
    // hotItems() reads the source under the same mutex, so it cannot be swapped halfway through a
    // list.
    std::lock_guard lock(mutex_);
    questions_ = std::move(source);
}

void SampleCatalogue::useFollowGraph(const FollowGraph* graph)
{
    // The pointer is kept as given, so the graph has to outlive its use here; null is allowed and
    // means nobody follows anyone.
    followGraph_ = graph;
}

bool SampleCatalogue::follows(const QString& follower, const QString& followed) const
{
    return followGraph_ && followGraph_->follows(follower, followed);
}

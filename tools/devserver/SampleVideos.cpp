/*
 * Keeps videos, comments, likes, gifts and play counts in memory, seeded with sample rows by the
 * constructor. Readers build their answer from a stored record and the media base address the
 * caller passes in, so records hold file names and no addresses. Removing a video drops its record
 * and comments but remembers its id, and addComment refuses a remembered id. Public methods take
 * the mutex themselves, except useFollowGraph, while the find helper relies on its caller holding
 * it.
 */
#include "tools/devserver/SampleVideos.h"

#include "platform/foundation/Clock.h"
#include "tools/devserver/FollowGraph.h"

#include <QTimeZone>

namespace {
// Builds a comment made directly on a video, so commented_id and root_id are both the video. A
// reply to another comment has commented_type "3" instead, see addComment. The time is fixed, so
// the sample rows do not depend on the clock.
QVariantMap comment(int id, const QString& videoId, const QString& userId, const QString& name, const QString& type,
                    const QString& text)
{
    return {{"comment_id", QString::number(id)},
            {"comment_user_id", userId},
            {"comment_user_name", name},
            {"comment_user_type", type},
            {"comment_text", text},
            {"comment_time", "2026-12-13 08:00:00.0"},
            {"commented_id", videoId},
            {"commented_type", "2"},
            {"root_id", videoId},
            {"root_type", "2"}};
}

// The server's time text: UTC+8 with two extra characters.
QString serverTimeNow()
{
    return Clock::current().now().toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        + QStringLiteral(".0");
}
}

SampleVideos::SampleVideos()
{
    addSamples();
}

void SampleVideos::addSamples()
{
    Video coach;
    coach.fields = {{"video_id", "30001"},
                    {"video_state", "10"},
                    {"video_note", "晨跑五公里，配速五分半"},
                    {"upload_time", "2026-12-13 07:30:00.0"},
                    {"upload_user_id", "10002"},
                    {"upload_user_name", "林教练"},
                    {"upload_user_type", "11"},
                    {"shared_tag_text", "跑步"},
                    {"invite_result",
                     QVariantList{QVariantMap{{"activity_id", "7"},
                                              {"activity_name", "冬季晨跑"},
                                              {"sender_id", "10001"},
                                              {"sender_name", "陈跑跑"},
                                              {"recever_id", "10002"},
                                              {"receiver_name", "林教练"}}}}};
    coach.clip = QStringLiteral("run.mp4");
    coach.plays = 123456;
    coach.gifts = 23;
    // praise_count is the size of this set, so eight made-up user ids show as 8 likes, and a like
    // from a real user makes it 9.
    for (int i = 0; i < 8; ++i)
        coach.praisedBy.insert(QStringLiteral("sample-%1").arg(i));
    Video own;
    own.fields = {{"video_id", "30002"},          {"video_state", "10"},
                  {"video_note", "第一次拍视频"}, {"upload_time", "2026-12-12 18:00:00.0"},
                  {"upload_user_id", "10001"},    {"upload_user_name", "陈跑跑"},
                  {"upload_user_type", "1"},      {"shared_tag_text", ""}};
    own.clip = QStringLiteral("track.mp4");
    own.plays = 12;
    Video withdrawn;
    // State 9 is below the limit of 10, so info returns just these two fields and playableIds
    // leaves the video out. listFields does not look at the state and still builds addresses from
    // the clip.
    withdrawn.fields = {{"video_id", "30003"}, {"video_state", "9"}};
    withdrawn.clip = QStringLiteral("run.mp4");
    Video stream;
    stream.fields = {{"video_id", "30004"},          {"video_state", "10"},
                     {"video_note", "力量训练三组"}, {"upload_time", "2026-12-11 20:15:00.0"},
                     {"upload_user_id", "10002"},    {"upload_user_name", "林教练"},
                     {"upload_user_type", "11"},     {"shared_tag_text", "健身"}};
    stream.clip = QStringLiteral("gym.mp4");
    // The other samples leave `stream` empty, so this is the one sample whose hls_uri has a value.
    stream.stream = QStringLiteral("gym.m3u8");
    stream.plays = 2048;
    stream.gifts = 3;
    videos_.insert("30001", coach);
    videos_.insert("30002", own);
    videos_.insert("30003", withdrawn);
    videos_.insert("30004", stream);
    // Adds 25 comments with ids 100 to 124. i = 0, 10 and 20 are written by the video's uploader,
    // 10002, and the others by 10001.
    for (int i = 0; i < 25; ++i) {
        const bool star = i % 10 == 0;
        comments_["30001"].append(comment(100 + i, "30001", star ? "10002" : "10001", star ? "林教练" : "陈跑跑",
                                          star ? "11" : "1", QString("第%1条评论").arg(i + 1)));
    }
}

const SampleVideos::Video* SampleVideos::find(const QString& videoId) const
{
    auto it = videos_.constFind(videoId);
    // The pointer leads into videos_ and is good only until that container changes, so a caller
    // must hold mutex_ from the call until it has finished with the result.
    return it == videos_.constEnd() ? nullptr : &*it;
}

std::optional<QVariantMap> SampleVideos::info(const QString& videoId, const QString& viewerId,
                                              const QString& media) const
{
    std::lock_guard lock(mutex_);
    const Video* video = find(videoId);
    if (!video)
        return std::nullopt;
    // Works on a copy, so the computed values below never end up in the stored record.
    QVariantMap data = video->fields;
    // A video below state 10 gets its stored fields alone, without addresses or counts. A record
    // with no state reads as 0 and is treated the same way.
    if (data.value("video_state").toInt() < 10)
        return data;
    // replace edits the string in place and the record is const, hence the copy. The cover shares
    // the clip's base name: "run.mp4" gives "run.png".
    const QString cover = media + "/" + QString(video->clip).replace(".mp4", ".png");
    data.insert("video_uri", media + "/" + video->clip);
    // Without a stream the key stays present with an invalid QVariant, which Qt's JSON conversion
    // writes as null and not as "".
    data.insert("hls_uri", video->stream.isEmpty() ? QVariant() : QVariant(media + "/" + video->stream));
    data.insert("cover_uri", cover);
    data.insert("upload_user_portrait_uri", media + "/avatar-" + data.value("upload_user_id").toString() + ".png");
    data.insert("play_total", QString::number(video->plays));
    data.insert("praise_count", QString::number(video->praisedBy.size()));
    data.insert("gift_count", QString::number(video->gifts));
    data.insert("praise_state", video->praisedBy.contains(viewerId) ? "true" : "false");
    // Without a graph the null check short-circuits and the state is "false". The graph is asked
    // while mutex_ is held, so follows must not call back into a locking method of this class.
    const bool following = followGraph_ && followGraph_->follows(viewerId, data.value("upload_user_id").toString());
    data.insert("attention_state", following ? "true" : "false");
    return data;
}

QVariantMap SampleVideos::listFields(const QString& videoId, const QString& media) const
{
    std::lock_guard lock(mutex_);
    const Video* video = find(videoId);
    // An unknown id still gives a row holding just the id, so the caller gets a map it can list
    // either way.
    if (!video)
        return {{"video_id", videoId}};
    return {{"video_id", videoId},
            {"video_note", video->fields.value("video_note")},
            {"video_uri", media + "/" + video->clip},
            {"cover_uri", media + "/" + QString(video->clip).replace(".mp4", ".png")},
            {"video_cover_uri", media + "/" + QString(video->clip).replace(".mp4", ".png")}};
}

QStringList SampleVideos::playableIds() const
{
    std::lock_guard lock(mutex_);
    QStringList ids;
    // Uses the same limit of 10 as info, so the ids returned are those for which info gives
    // addresses.
    for (auto it = videos_.constBegin(); it != videos_.constEnd(); ++it)
        if (it->fields.value("video_state").toInt() >= 10)
            ids.append(it.key());
    return ids;
}

bool SampleVideos::addPlays(const QString& videoId, int count)
{
    std::lock_guard lock(mutex_);
    auto it = videos_.find(videoId);
    if (it == videos_.end())
        return false;
    // A negative count is taken as 0 and so cannot lower the total. The result tells only whether
    // the video exists.
    it->plays += qMax(0, count);
    return true;
}

bool SampleVideos::setPraised(const QString& videoId, const QString& userId, bool praised)
{
    std::lock_guard lock(mutex_);
    auto it = videos_.find(videoId);
    if (it == videos_.end())
        return false;
    // The set holds a user once, so praising twice counts as one like, and withdrawing a like that
    // was never given changes nothing. Both still return true, because the result means that the
    // video exists.
    if (praised)
        it->praisedBy.insert(userId);
    else
        it->praisedBy.remove(userId);
    return true;
}

bool SampleVideos::addGift(const QString& videoId)
{
    std::lock_guard lock(mutex_);
    auto it = videos_.find(videoId);
    if (it == videos_.end())
        return false;
    ++it->gifts;
    return true;
}

int SampleVideos::giftCount(const QString& videoId) const
{
    std::lock_guard lock(mutex_);
    const Video* video = find(videoId);
    // An unknown video gives 0, the same as a video without gifts; callers that need the
    // difference can ask knows.
    return video ? int(video->gifts) : 0;
}

SampleVideos::Deletion SampleVideos::remove(const QString& videoId, const QString& userId)
{
    std::lock_guard lock(mutex_);
    const Video* video = find(videoId);
    if (!video)
        return Deletion::NoVideo;
    // A record without an uploader, such as sample 30003, reads as "" here, so a user with a
    // non-empty id gets NotUploader for it.
    if (video->fields.value("upload_user_id").toString() != userId)
        return Deletion::NotUploader;
    // `video` points into videos_ and must not be used after this line. The id goes into deleted_
    // so that isDeleted can tell a removed video from one that never existed.
    videos_.remove(videoId);
    comments_.remove(videoId);
    deleted_.insert(videoId);
    return Deletion::Deleted;
}

bool SampleVideos::knows(const QString& videoId) const
{
    std::lock_guard lock(mutex_);
    return videos_.contains(videoId);
}

bool SampleVideos::isDeleted(const QString& videoId) const
{
    std::lock_guard lock(mutex_);
    return deleted_.contains(videoId);
}

void SampleVideos::useFollowGraph(const FollowGraph* graph)
{
    // Only the pointer is kept, so the graph must outlive its use here. It is set without the
    // mutex, so call this before other threads ask for info.
    followGraph_ = graph;
}

QList<QVariantMap> SampleVideos::comments(const QString& videoId) const
{
    std::lock_guard lock(mutex_);
    // value returns a copy, and an empty list for an id without comments, without creating an
    // entry as operator[] would.
    return comments_.value(videoId);
}

bool SampleVideos::addComment(const QString& videoId, QVariantMap row)
{
    std::lock_guard lock(mutex_);
    // Only removed videos are refused. An id that is merely not in videos_ is accepted, and its
    // list is created by operator[] below.
    if (deleted_.contains(videoId))
        return false;
    // For type "3" commented_id is the id of another comment, looked up among those of the same
    // video to copy its writer's name. If none matches, the row goes in without
    // commented_user_name.
    if (row.value("commented_type").toString() == QLatin1String("3"))
        for (const QVariantMap& other : comments_.value(videoId))
            if (other.value("comment_id") == row.value("commented_id"))
                row.insert("commented_user_name", other.value("comment_user_name"));
    // These inserts come after the caller's fields and replace any of the same name, so a client
    // cannot choose the id, time or root. The row is prepended, which puts the newest comment
    // first.
    row.insert("comment_id", QString::number(nextCommentId_++));
    row.insert("comment_time", serverTimeNow());
    row.insert("root_id", videoId);
    row.insert("root_type", "2");
    comments_[videoId].prepend(row);
    return true;
}

QString SampleVideos::removeComment(const QString& commentId, const QString& userId)
{
    std::lock_guard lock(mutex_);
    // The caller gives no video id, so the lists of all videos are searched. An empty result means
    // the comment was removed; otherwise it is the message to show.
    for (auto& list : comments_)
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list[i].value("comment_id").toString() == commentId) {
                if (list[i].value("comment_user_id").toString() != userId)
                    return QStringLiteral("只能删除自己的评论");
                // Removing shifts the later rows, which does no harm because the loop is left at
                // once.
                list.removeAt(i);
                return {};
            }
    return QStringLiteral("参数错误");
}

/*
 * Keeps a fixed set of sample videos in memory and lets users play, praise, comment on and delete
 * them. The map of videos is filled while the object is constructed and does not change
 * afterwards; whatever users do goes to the state store and its tallies, and a deletion is a
 * stored row that hides the map entry. Most lookups take the mutex and then go through one private
 * lookup that checks both places. Replies are put together on request from the fixed fields, the
 * stored counts and the follow graph.
 */
#include "tools/devserver/world/SampleVideos.h"

#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/PushedNoticeLog.h"
#include "tools/devserver/world/SampleFeedContent.h"
#include "tools/devserver/world/ServerTime.h"
#include "tools/devserver/world/StateStore.h"
#include "tools/devserver/world/VideoTallies.h"

#include "platform/foundation/Clock.h"

#include <QDateTime>

namespace {
// The sample comments came a day before the world was made, after the videos they are on.
constexpr qint64 commentAge = 24LL * 3600 * 1000;

// Builds a top-level comment: what it comments on and its root are both the video. The time is
// worked out when this runs and then kept in the stored JSON, so it does not move with the clock
// later.
QVariantMap comment(int id, const QString& videoId, const QString& userId, const QString& name, const QString& type,
                    const QString& text)
{
    return {{"comment_id", QString::number(id)},
            {"comment_user_id", userId},
            {"comment_user_name", name},
            {"comment_user_type", type},
            {"comment_text", text},
            {"comment_time", ServerTime::atMillis(Clock::current().now().toMSecsSinceEpoch() - commentAge)},
            {"commented_id", videoId},
            {"commented_type", "2"},
            {"root_id", videoId},
            {"root_type", "2"}};
}

// Comments made on this server take ids from here on; the sample ones are below.
constexpr qint64 firstCommentId = 900;

// The server's time text: UTC+8 with two extra characters.
QString serverTimeNow()
{
    return ServerTime::now();
}
}

SampleVideos::SampleVideos(StateStore& store) : store_(store)
{
    // Comes before the callbacks so that the tallies already hold the seeded plays and ages;
    // upgrading an older store asks the tallies for both.
    addSamples();
    store_.whenNew([this]() {
        addSampleComments();
        addNoticeSubjects();
    });
    // A folder of an older server holds the seeded notices but not what they name.
    store_.whenOpened([this]() { addNoticeSubjects(); });
}

void SampleVideos::addNoticeSubjects()
{
    // INSERT OR IGNORE lets this run again on a store that already has these rows without changing
    // them.
    store_.transaction([this]() {
        // Left out where the video is gone: deleting a video takes its comments with it.
        const auto keep = [this](const QVariantMap& row) {
            // The video comes from root_id rather than commented_id, because in a reply
            // commented_id names another comment.
            store_.run("INSERT OR IGNORE INTO comments (comment_id, video_id, user_id, fields) SELECT ?, ?, ?, ? "
                       "WHERE NOT EXISTS (SELECT 1 FROM deleted_videos WHERE video_id = ?)",
                       {row.value("comment_id").toLongLong(), row.value("root_id"), row.value("comment_user_id"),
                        StateStore::json(row), row.value("root_id")});
        };
        keep(comment(PushedNoticeLog::fanComment, "30004", "10001", "陈跑跑", "1",
                     QStringLiteral("跟着练了三组，手臂好酸")));
        keep(comment(PushedNoticeLog::coachComment, "30002", "10002", "林教练", "12",
                     PushedNoticeLog::coachCommentText));
        for (int n = 0; n < PushedNoticeLog::seededCommentCount; ++n)
            keep(PushedNoticeLog::seededComment(n));
        // 30007 stays in the map with state "10", so this row alone is what makes the lookup treat
        // it as gone.
        store_.run("INSERT OR IGNORE INTO deleted_videos (video_id) VALUES ('30007')");
    });
}

void SampleVideos::addSampleComments()
{
    store_.transaction([this]() {
        // Gives ids 100 to 124, all below firstCommentId, so they sort as sample comments. Rounds
        // 0, 10 and 20 belong to 10002 and the other 22 to 10001. The plain INSERT relies on a new
        // store, since the ids would collide on a second run.
        for (int i = 0; i < 25; ++i) {
            const bool star = i % 10 == 0;
            const QString user = star ? "10002" : "10001";
            store_.run("INSERT INTO comments (comment_id, video_id, user_id, fields) VALUES (?, '30001', ?, ?)",
                       {100 + i, user,
                        StateStore::json(comment(100 + i, "30001", user, star ? "林教练" : "陈跑跑", star ? "11" : "1",
                                                 QString("第%1条评论").arg(i + 1)))});
        }
    });
}

void SampleVideos::addSamples()
{
    Video coach;
    coach.fields = {{"video_id", "30001"},
                    {"video_state", "10"},
                    {"video_note", "晨跑五公里，配速五分半"},
                    {"upload_user_id", "10002"},
                    {"upload_user_name", "林教练"},
                    {"upload_user_type", "11"},
                    {"shared_tag_text", "跑步"},
                    {"invite_result", SampleFeedContent::invitation()}};
    coach.clip = QStringLiteral("run.mp4");
    coach.plays = 123456;
    coach.praises = 8;
    coach.minutesOld = SampleFeedContent::coachVideoAge;
    Video own;
    own.fields = {{"video_id", "30002"},       {"video_state", "10"},          {"video_note", "第一次拍视频"},
                  {"upload_user_id", "10001"}, {"upload_user_name", "陈跑跑"}, {"upload_user_type", "1"},
                  {"shared_tag_text", ""}};
    own.clip = QStringLiteral("track.mp4");
    own.plays = 12;
    own.minutesOld = SampleFeedContent::ownVideoAge;
    // State 9 is below 10, so the detail stops at these two fields. With no uploader among them,
    // the video appears in nobody's uploads.
    Video withdrawn;
    withdrawn.fields = {{"video_id", "30003"}, {"video_state", "9"}};
    withdrawn.clip = QStringLiteral("run.mp4");
    Video stream;
    stream.fields = {{"video_id", "30004"},       {"video_state", "10"},          {"video_note", "力量训练三组"},
                     {"upload_user_id", "10002"}, {"upload_user_name", "林教练"}, {"upload_user_type", "11"},
                     {"shared_tag_text", "健身"}};
    stream.clip = QStringLiteral("gym.mp4");
    stream.stream = QStringLiteral("gym.m3u8");
    stream.plays = 2048;
    // 3645 minutes, which is 2 days, 12 hours and 45 minutes.
    stream.minutesOld = 60 * 60 + 45;
    // Videos the seeded notices name that the detail cannot show: removed by the service, frozen,
    // and one its uploader deleted.
    const auto unavailable = [](const char* id, const char* state, const char* uploader) {
        // The clip is set although the detail leaves it out for states below 10; the id, state and
        // uploader are all such a reply carries.
        Video video;
        video.fields = {{"video_id", id}, {"video_state", state}, {"upload_user_id", uploader}};
        video.clip = QStringLiteral("run.mp4");
        return video;
    };
    videos_.insert("30005", unavailable("30005", "6", "10001"));
    videos_.insert("30006", unavailable("30006", "-1", "10002"));
    Video deleted = unavailable("30007", "10", "10002");
    deleted.fields.insert("video_note", QStringLiteral("删掉的一条"));
    deleted.minutesOld = 4 * 24 * 60;
    videos_.insert("30007", deleted);
    videos_.insert("30001", coach);
    videos_.insert("30002", own);
    videos_.insert("30003", withdrawn);
    videos_.insert("30004", stream);
    // Plays are seeded even when zero, but an age only when one was given. A video without an age
    // gets no upload time from here.
    for (auto video = videos_.constBegin(); video != videos_.constEnd(); ++video) {
        store_.tallies().seedPlays(video.key(), video->plays);
        if (video->minutesOld > 0)
            store_.tallies().seedUploadAge(video.key(), video->minutesOld);
    }
}

// Takes no lock itself: its callers already hold the mutex, which is not recursive, so locking
// here would deadlock. The store is asked on each call, so a deletion shows at once. The pointer
// stays good after the return because the map is not changed after construction.
const SampleVideos::Video* SampleVideos::find(const QString& videoId) const
{
    auto it = videos_.constFind(videoId);
    if (it == videos_.constEnd()
        || store_.value("SELECT 1 FROM deleted_videos WHERE video_id = ?", {videoId}).isValid())
        return nullptr;
    return &*it;
}

std::optional<QVariantMap> SampleVideos::info(const QString& videoId, const QString& viewerId,
                                              const QString& media) const
{
    std::lock_guard lock(mutex_);
    const Video* video = find(videoId);
    if (!video)
        return std::nullopt;
    QVariantMap data = video->fields;
    // States below 10 get the bare fields without addresses, counts or marks: 30005 answers with
    // just its id, state "6" and uploader.
    if (data.value("video_state").toInt() < 10)
        return data;
    if (const auto at = store_.tallies().uploadedAt(videoId))
        data.insert("upload_time", ServerTime::atMillis(*at));
    // The cover shares the clip's name, so "gym.mp4" gives "gym.png". The copy is needed because
    // replace edits the string in place.
    const QString cover = media + "/" + QString(video->clip).replace(".mp4", ".png");
    data.insert("video_uri", media + "/" + video->clip);
    // The key is present even without a playlist, holding a null value instead of an address that
    // leads nowhere.
    data.insert("hls_uri", video->stream.isEmpty() ? QVariant() : QVariant(media + "/" + video->stream));
    data.insert("cover_uri", cover);
    data.insert("upload_user_portrait_uri", media + "/avatar-" + data.value("upload_user_id").toString() + ".png");
    const VideoTallies::Counts done = store_.tallies().countsOf(videoId, viewerId);
    // Plays come from the tallies alone, since the sample's own number was seeded there and adding
    // it again would count it twice. Praises are not seeded, so the base is added here: 8 plus 2
    // kept ones gives "10".
    data.insert("play_total", QString::number(done.plays));
    data.insert("praise_count", QString::number(video->praises + done.praises));
    data.insert("gift_count", QString::number(done.gifts));
    data.insert("praise_state", done.praisedByViewer ? "true" : "false");
    // Without a follow graph every uploader reads as not followed.
    const bool following = followGraph_ && followGraph_->follows(viewerId, data.value("upload_user_id").toString());
    data.insert("attention_state", following ? "true" : "false");
    return data;
}

// An unknown or deleted video still yields a row, holding only its id. The state is not looked at,
// so a withdrawn video gets its addresses too; callers wanting only playable ones start from
// playableIds.
QVariantMap SampleVideos::listFields(const QString& videoId, const QString& media) const
{
    std::lock_guard lock(mutex_);
    const Video* video = find(videoId);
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
    // The map is sorted by id, which gives the fixed order. The state is tested first, sparing a
    // store query for videos that cannot play.
    for (auto it = videos_.constBegin(); it != videos_.constEnd(); ++it)
        if (it->fields.value("video_state").toInt() >= 10 && find(it.key()))
            ids.append(it.key());
    return ids;
}

QStringList SampleVideos::idsUploadedBy(const QString& userId) const
{
    std::lock_guard lock(mutex_);
    QStringList ids;
    // Unlike playableIds this ignores the state, so 10001 gets 30005 (state "6") as well as 30002.
    for (auto it = videos_.constBegin(); it != videos_.constEnd(); ++it)
        if (it->fields.value("upload_user_id").toString() == userId && find(it.key()))
            ids.append(it.key());
    return ids;
}

bool SampleVideos::addPlays(const QString& videoId, const QString& userId, int count)
{
    std::lock_guard lock(mutex_);
    // False also covers ids that exist only outside this sample set; nothing is counted for them.
    if (!find(videoId))
        return false;
    store_.tallies().addPlays(videoId, userId, count);
    return true;
}

bool SampleVideos::setPraised(const QString& videoId, const QString& userId, bool praised)
{
    std::lock_guard lock(mutex_);
    if (!find(videoId))
        return false;
    store_.tallies().setPraise(videoId, userId, praised);
    return true;
}

SampleVideos::Deletion SampleVideos::remove(const QString& videoId, const QString& userId)
{
    std::lock_guard lock(mutex_);
    const Video* video = find(videoId);
    if (!video)
        return Deletion::NoVideo;
    if (video->fields.value("upload_user_id").toString() != userId)
        return Deletion::NotUploader;
    // The mark and the removal of the comments go in one transaction, so a deleted video cannot be
    // left with comments. The map entry stays, and the lookup above has ruled out an earlier mark,
    // so the plain INSERT meets no duplicate.
    store_.transaction([&]() {
        store_.run("INSERT INTO deleted_videos (video_id) VALUES (?)", {videoId});
        store_.run("DELETE FROM comments WHERE video_id = ?", {videoId});
    });
    return Deletion::Deleted;
}

bool SampleVideos::knows(const QString& videoId) const
{
    std::lock_guard lock(mutex_);
    return find(videoId) != nullptr;
}

// Does not take the mutex, because addComment calls it while holding it. An id that was never a
// video gives false here and in knows.
bool SampleVideos::isDeleted(const QString& videoId) const
{
    return store_.value("SELECT 1 FROM deleted_videos WHERE video_id = ?", {videoId}).isValid();
}

// The graph is not owned and has to outlive its use here.
void SampleVideos::useFollowGraph(const FollowGraph* graph)
{
    followGraph_ = graph;
}

QList<QVariantMap> SampleVideos::comments(const QString& videoId) const
{
    // Comments made here come first, newest first, then the sample ones in their order.
    QList<QVariantMap> list;
    // The first sort key is 0 for ids from 900 up and 1 below, and the second negates only the
    // former: 100, 101, 900 and 901 come out as 901, 900, 100, 101.
    for (const QVariantList& row :
         store_.rows("SELECT fields FROM comments WHERE video_id = ? ORDER BY comment_id < ?, "
                     "CASE WHEN comment_id >= ? THEN -comment_id ELSE comment_id END",
                     {videoId, firstCommentId, firstCommentId}))
        list.append(StateStore::map(row.value(0)));
    return list;
}

std::optional<QVariantMap> SampleVideos::addComment(const QString& videoId, QVariantMap row)
{
    // Held through the insert so that two connections cannot read the same highest id and both
    // take the next one.
    std::lock_guard lock(mutex_);
    if (isDeleted(videoId))
        return std::nullopt;
    store_.transaction([&]() {
        // Type "3" is a reply to a comment. The name is taken from the stored comment, replacing
        // any the caller sent, and only if that comment is on the same video; otherwise the row
        // stays as sent.
        if (row.value("commented_type").toString() == QLatin1String("3")) {
            const QVariant replied = store_.value("SELECT fields FROM comments WHERE comment_id = ? AND video_id = ?",
                                                  {row.value("commented_id").toLongLong(), videoId});
            if (replied.isValid())
                row.insert("commented_user_name", StateStore::map(replied).value("comment_user_name"));
        }
        // With 124 as the highest id the result is 900, not 125, and the one after is 901. An
        // empty table gives NULL, read as 0, and so 900 too.
        const qint64 id =
            std::max<qint64>(store_.value("SELECT MAX(comment_id) FROM comments").toLongLong() + 1, firstCommentId);
        // These overwrite whatever the caller put there, and do so before the row is turned into
        // JSON, so the returned row matches the one comments reads back.
        row.insert("comment_id", QString::number(id));
        row.insert("comment_time", serverTimeNow());
        row.insert("root_id", videoId);
        row.insert("root_type", "2");
        store_.run("INSERT INTO comments (comment_id, video_id, user_id, fields) VALUES (?, ?, ?, ?)",
                   {id, videoId, row.value("comment_user_id"), StateStore::json(row)});
    });
    return row;
}

QString SampleVideos::removeComment(const QString& commentId, const QString& userId)
{
    bool number = false;
    const qint64 id = commentId.toLongLong(&number);
    // Text that is not a number is treated like an unknown id, and both get the same reason.
    const QVariant owner =
        number ? store_.value("SELECT user_id FROM comments WHERE comment_id = ?", {id}) : QVariant();
    if (!owner.isValid())
        return QStringLiteral("参数错误");
    // Only the comment's author may remove it; the uploader of the video has no such right.
    if (owner.toString() != userId)
        return QStringLiteral("只能删除自己的评论");
    store_.run("DELETE FROM comments WHERE comment_id = ?", {id});
    return {};
}

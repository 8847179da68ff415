/*
 * Turns what one account does into notices for the others it concerns. Each action gathers a map
 * of fields about the event and hands it to tell(), which decides whether the recipient gets
 * anything. Actions on a video start from videoOf(), whose upload_user_id names the uploader to
 * tell; when the video is not found, no notice goes out.
 */
#include "tools/devserver/ActionNotices.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/NoticeCommands.h"
#include "tools/devserver/SampleFeedContent.h"
#include "tools/devserver/ServerTime.h"

namespace {
// The server's time of an event as notices give it: UTC+8 with the two extra characters.
QString eventTime()
{
    return ServerTime::now(QStringLiteral(".000"));
}
}

std::optional<QVariantMap> ActionNotices::videoOf(DevServer& server, const QString& videoId)
{
    // The catalogue is asked only when the video store neither has the video nor marks it deleted,
    // so a deleted one is not brought back from there.
    auto video = server.videos().info(videoId, {}, server.url("/media"));
    if (!video && !server.videos().isDeleted(videoId))
        video = server.data().catalogue().videoInfo(videoId, {});
    if (!video)
        return std::nullopt;
    const QVariantMap absolute = SampleFeedContent::absolute(*video, server.host()).toMap();
    // The one cover address goes out under two keys. The uploader's id is there for the callers to
    // pick a recipient, and tell() takes it out before sending.
    return QVariantMap{{"video_id", videoId},
                       {"video_uri", absolute.value("video_uri")},
                       {"video_cover_uri", absolute.value("cover_uri")},
                       {"root_cover_uri", absolute.value("cover_uri")},
                       {"video_state", "1"},
                       {"video_cover_state", "1"},
                       {"upload_user_id", absolute.value("upload_user_id")}};
}

// The map is taken by value, so the fields added and removed here do not reach the caller, who may
// pass the same map on for further recipients.
void ActionNotices::tell(DevServer& server, const QString& actor, const QString& recipient, const QString& kind,
                         QVariantMap about)
{
    // Only accounts read notices; nobody is told of their own doing.
    if (recipient.isEmpty() || recipient == actor || !server.data().userWhere("user_id", recipient))
        return;
    // Inserting a map replaces equal keys, so the sender's fields win over any the event brought.
    about.insert(NoticeCommands::senderFields(server, actor));
    about.remove("upload_user_id");
    NoticeCommands::sendNotice(server, recipient, kind, about);
}

void ActionNotices::followed(DevServer& server, const QString& actor, const QString& followed)
{
    tell(server, actor, followed, QStringLiteral("pmsgreceiveattention"), {{"attention_time", eventTime()}});
}

// The uploader is the recipient; liking one's own video sends nothing, because tell() drops a
// notice to the actor.
void ActionNotices::liked(DevServer& server, const QString& actor, const QString& videoId)
{
    if (auto video = videoOf(server, videoId)) {
        video->insert("praise_time", eventTime());
        tell(server, actor, video->value("upload_user_id").toString(), QStringLiteral("pmsgreceivepraisevideo"),
             *video);
    }
}

void ActionNotices::tellMentioned(DevServer& server, const QString& actor, QStringList mentioned, QVariantMap about)
{
    // The time is taken once, so everyone mentioned gets the same one. With a, b, a mentioned by
    // b, only a is told, and once.
    about.insert("send_atme_time", eventTime());
    mentioned.removeDuplicates();
    for (const QString& user : std::as_const(mentioned))
        tell(server, actor, user, QStringLiteral("pmsgreceiveatme"), about);
}

void ActionNotices::commented(DevServer& server, const QString& actor, const QString& videoId,
                              const QVariantMap& comment, const QString& repliedUserId, const QStringList& mentioned)
{
    auto video = videoOf(server, videoId);
    if (!video)
        return;
    // Read before the comment is merged in, since the comment's fields replace those of the same
    // name. For the same reason root_id is set after the merge.
    const QString uploader = video->value("upload_user_id").toString();
    video->insert(comment);
    video->insert("root_id", videoId);
    // The uploader is told first, and a reply to the uploader is not told twice. An empty
    // repliedUserId is dropped by tell(). A mention is a notice of another kind, so someone
    // mentioned may get both.
    tell(server, actor, uploader, QStringLiteral("pmsgreceivecomment"), *video);
    if (repliedUserId != uploader)
        tell(server, actor, repliedUserId, QStringLiteral("pmsgreceivecomment"), *video);
    tellMentioned(server, actor, mentioned, *video);
}

void ActionNotices::gave(DevServer& server, const QString& actor, const QString& videoId, const QString& giftId)
{
    if (auto video = videoOf(server, videoId)) {
        video->insert({{"gift_id", giftId}, {"send_gift_time", eventTime()}});
        tell(server, actor, video->value("upload_user_id").toString(), QStringLiteral("pmsgreceivegift"), *video);
    }
}

void ActionNotices::published(DevServer& server, const QString& actor, const QString& videoId,
                              const QStringList& mentioned, QStringList invited, const QString& topicId)
{
    auto video = videoOf(server, videoId);
    if (!video)
        return;
    // Mentions need no topic, so they go out before the topic is looked up and before its fields
    // join the map. Invitations are sent only for a topic the catalogue knows.
    tellMentioned(server, actor, mentioned, *video);
    const auto topic = server.data().catalogue().topic(topicId);
    if (!topic)
        return;
    video->insert({{"activity_id", topicId},
                   {"activity_name", topic->value("activity_name")},
                   {"send_invitation_time", eventTime()}});
    invited.removeDuplicates();
    for (const QString& user : std::as_const(invited))
        tell(server, actor, user, QStringLiteral("pmsgreceiveinvitation"), *video);
}

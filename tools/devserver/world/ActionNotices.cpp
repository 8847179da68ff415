/*
 * Builds the notices that one user's action sends to another and hands them to
 * NoticeCommands::sendNotice. Follows and video events pass through tell, which drops those with
 * no proper recipient; question events read the stored question and send directly. The event
 * methods do not store the action itself, so a caller stores it first. staged does both on demand:
 * it performs a sample action, calls the matching event method, then compares the newest notice
 * before and after to find the one that came.
 */
#include "tools/devserver/world/ActionNotices.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/NoticeCommands.h"
#include "tools/devserver/routes/PersonPageCommands.h"
#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/PushedNoticeLog.h"
#include "tools/devserver/world/SampleFeedContent.h"
#include "tools/devserver/world/SampleQuestions.h"
#include "tools/devserver/world/SampleVideos.h"
#include "tools/devserver/world/ServerTime.h"
#include "tools/devserver/world/StateStore.h"
#include "tools/devserver/world/VideoTallies.h"

namespace {
// The server's time of an event as notices give it: UTC+8 with the two extra characters.
QString eventTime()
{
    return ServerTime::now(QStringLiteral(".000"));
}
}

std::optional<QVariantMap> ActionNotices::videoOf(DevServer& server, const QString& videoId)
{
    auto video = server.videos().info(videoId, {}, server.url("/media"));
    // The catalogue is asked only for a video the first store neither has nor marks as deleted.
    // Without the isDeleted test a deleted video could come back from the catalogue and still be
    // told of.
    if (!video && !server.videos().isDeleted(videoId))
        video = server.data().catalogue().videoInfo(videoId, {});
    if (!video)
        return std::nullopt;
    const QVariantMap absolute = SampleFeedContent::absolute(*video, server.host()).toMap();
    // One picture fills both cover fields. upload_user_id is there for routing: the event methods
    // read the recipient from it, and tell removes it before sending.
    return QVariantMap{{"video_id", videoId},
                       {"video_uri", absolute.value("video_uri")},
                       {"video_cover_uri", absolute.value("cover_uri")},
                       {"root_cover_uri", absolute.value("cover_uri")},
                       {"video_state", "1"},
                       {"video_cover_state", "1"},
                       {"upload_user_id", absolute.value("upload_user_id")}};
}

void ActionNotices::tell(DevServer& server, const QString& actor, const QString& recipient, const QString& kind,
                         QVariantMap about)
{
    // Only accounts read notices; nobody is told of their own doing.
    if (recipient.isEmpty() || recipient == actor || !server.data().userWhere("user_id", recipient))
        return;
    // Inserting a map overwrites equal keys, so the sender's fields win over what the event put
    // in. `about` is a copy, so the caller's map stays whole for its next call.
    about.insert(NoticeCommands::senderFields(server, actor));
    about.remove("upload_user_id");
    NoticeCommands::sendNotice(server, recipient, kind, about);
}

void ActionNotices::followed(DevServer& server, const QString& actor, const QString& followed)
{
    tell(server, actor, followed, QStringLiteral("pmsgreceiveattention"), {{"attention_time", eventTime()}});
}

void ActionNotices::liked(DevServer& server, const QString& actor, const QString& videoId)
{
    // An unknown or deleted video gives no notice. A like of one's own video reaches tell with
    // actor and recipient equal and ends there.
    if (auto video = videoOf(server, videoId)) {
        video->insert("praise_time", eventTime());
        tell(server, actor, video->value("upload_user_id").toString(), QStringLiteral("pmsgreceivepraisevideo"),
             *video);
    }
}

void ActionNotices::tellMentioned(DevServer& server, const QString& actor, QStringList mentioned, QVariantMap about)
{
    about.insert("send_atme_time", eventTime());
    // Works on this method's own copy of the list: {A, B, A} gives two notices, not three.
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
    // Read before the comment is merged in, because the merge overwrites equal keys.
    const QString uploader = video->value("upload_user_id").toString();
    video->insert(comment);
    // Set after the merge, so root_id is the video's id whatever the comment carries.
    video->insert("root_id", videoId);
    tell(server, actor, uploader, QStringLiteral("pmsgreceivecomment"), *video);
    // Keeps an uploader who is also the one replied to from getting the same notice twice. If A
    // comments on B's video in reply to C, B and C get one each; in reply to B, only B does. A
    // plain comment has an empty repliedUserId, which tell drops.
    if (repliedUserId != uploader)
        tell(server, actor, repliedUserId, QStringLiteral("pmsgreceivecomment"), *video);
    // Mentions are a kind of their own, so an uploader who is also mentioned gets both notices.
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
    // Sent before the topic is looked up: a video with no known topic still tells those it
    // mentions, and only the invitations are left out.
    tellMentioned(server, actor, mentioned, *video);
    const auto topic = server.data().catalogue().topic(topicId);
    if (!topic)
        return;
    // Merged in after the mentions went out, so only the invitations carry the topic.
    video->insert({{"activity_id", topicId},
                   {"activity_name", topic->value("activity_name")},
                   {"send_invitation_time", eventTime()}});
    invited.removeDuplicates();
    for (const QString& user : std::as_const(invited))
        tell(server, actor, user, QStringLiteral("pmsgreceiveinvitation"), *video);
}

namespace {
// The fields of a question a notice carries, as its detail reads; none for no such question.
std::optional<QVariantMap> questionOf(DevServer& server, const QString& questionId)
{
    const auto detail = server.questions().detail(questionId, {});
    if (!detail)
        return std::nullopt;
    QVariantMap about;
    for (const char* key : {"question_id", "question_text", "question_private", "question_time"})
        about.insert(key, detail->value(key));
    // The two ids are for routing; asked and answered take them out of the map again before
    // sending.
    about.insert("question_user_id", detail->value("question_user_id"));
    about.insert("answer_user_id", detail->value("answer_user_id"));
    return about;
}
}

void ActionNotices::asked(DevServer& server, const QString& questionId)
{
    auto about = questionOf(server, questionId);
    if (!about)
        return;
    // take reads the id and removes it in one step. The star becomes the recipient, and the asker
    // comes back into the map as the sender's fields.
    const QString star = about->take("answer_user_id").toString();
    about->insert(NoticeCommands::senderFields(server, about->take("question_user_id").toString()));
    NoticeCommands::sendNotice(server, star, QStringLiteral("pmsgvipreceivequestion"), *about);
}

void ActionNotices::answered(DevServer& server, const QString& questionId)
{
    auto about = questionOf(server, questionId);
    // The question is read a second time with its asker as the viewer, and the video fields below
    // come from that reading. When the first reading found nothing, the viewer is empty and the
    // next check ends the method.
    const auto detail = server.questions().detail(questionId, about ? about->value("question_user_id").toString() : "");
    if (!about || !detail)
        return;
    const QString asker = about->take("question_user_id").toString();
    about->insert(NoticeCommands::senderFields(server, about->take("answer_user_id").toString()));
    about->insert({{"video_id", detail->value("video_id")},
                   {"video_uri", detail->value("video_uri")},
                   {"video_cover_uri", detail->value("cover_uri")},
                   {"video_time", detail->value("video_time")}});
    // The asker's screens count answers by the asker's own right to answer: a star's under one
    // kind, everyone else's under the other.
    NoticeCommands::sendNotice(server, asker, answerKindFor(server, asker), *about);
}

QString ActionNotices::answerKindFor(DevServer& server, const QString& asker)
{
    // An unknown asker gives an empty map, whose missing answer_droit is not "1", so the ordinary
    // kind is chosen.
    const bool star = server.data().person(asker).value_or(QVariantMap()).value("answer_droit") == QLatin1String("1");
    return star ? QStringLiteral("pmsgvipanswervip") : QStringLiteral("pmsgvipansweruser");
}

namespace {
QString newestNotice(DevServer& server, const QString& userId, const QString& kind)
{
    // Asks for a single row; an empty page gives "", which staged can compare like any other id.
    return server.pushedNotices().page(userId, kind, {}, 1, {}).value(0).toMap().value("msg_id").toString();
}

// The newest work of `owner` that plays, as their page lists it; "" when they have none.
QString newestWork(DevServer& server, const QString& owner)
{
    // Takes the first row that passes, so "newest" rests on the order works() gives. A missing or
    // non-numeric state reads as 0 and is passed over.
    for (const QVariant& row : PersonPageCommands::works(server, owner, owner)) {
        const QVariantMap video = row.toMap();
        if (video.value("video_state").toInt() >= 10 && !video.value("video_uri").toString().isEmpty())
            return video.value("video_id").toString();
    }
    return {};
}

std::optional<QVariantMap> commentBy(DevServer& server, const QString& actor, const QString& videoId,
                                     const QString& text)
{
    const QVariantMap writer = server.data().person(actor).value_or(QVariantMap());
    // commented_id is the video itself, so this is a comment on the work and not a reply. The
    // writer's name and type are copied into the comment as they are now.
    return server.videos().addComment(videoId,
                                      {{"comment_user_id", actor},
                                       {"comment_user_name", writer.value("user_name")},
                                       {"comment_user_type", writer.value("user_type")},
                                       {"comment_text", text},
                                       {"commented_type", "2"},
                                       {"commented_id", videoId}});
}
}

// Acts for real: the follow, comment, like, gift or question stays in the world after the notice
// is sent. The branches do not report whether a notice went out; only the comparison at the end
// tells.
ActionNotices::Staged ActionNotices::staged(DevServer& server, const QString& recipient, const QString& kind)
{
    const auto refused = [](const QString& why) { return Staged{{}, why}; };
    // These two kinds come of no user's action, so they need no actor and no comparison; the id is
    // what sendNotice returns.
    if (kind == QLatin1String("pmsgreceivesystem") || kind == QLatin1String("pmsgreceivevideokind"))
        return {NoticeCommands::sendNotice(server, recipient, kind), {}};
    // The sample star acts, or the sample fan when the star is the one told.
    const QString actor = recipient == QLatin1String("10002") ? QStringLiteral("10001") : QStringLiteral("10002");
    // Must be read before the action, or the new notice could not be told from an older one of the
    // same kind.
    const QString before = newestNotice(server, recipient, kind);
    // A comment, like or gift concerns the recipient's work, a mention or invitation the actor's.
    // For recipient 10001 a like needs a work of 10001, an invitation one of 10002.
    const bool ofWork = kind == QLatin1String("pmsgreceivecomment") || kind == QLatin1String("pmsgreceivepraisevideo")
        || kind == QLatin1String("pmsgreceivegift");
    const QString work = newestWork(server, ofWork ? recipient : actor);
    const bool needsWork =
        ofWork || kind == QLatin1String("pmsgreceiveatme") || kind == QLatin1String("pmsgreceiveinvitation");
    if (needsWork && work.isEmpty())
        return refused(QStringLiteral("no video to tell of"));
    if (kind == QLatin1String("pmsgreceiveattention")) {
        // A follow of long standing is renewed, so the fan is new.
        server.follows().setFollowing(actor, recipient, true);
        followed(server, actor, recipient);
    } else if (kind == QLatin1String("pmsgreceivecomment")) {
        // The comment is stored first and the notice is made from what was kept; if nothing was
        // kept, nothing is sent.
        if (const auto kept = commentBy(server, actor, work, QStringLiteral("动作很标准，学到了")))
            commented(server, actor, work, *kept, {});
    } else if (kind == QLatin1String("pmsgreceiveatme")) {
        const QString name = server.data().person(recipient).value_or(QVariantMap()).value("user_name").toString();
        // The mention is passed by id; the name in the text is not parsed here. The work is the
        // actor's own, so tell drops the comment notice to its uploader and only the mention goes
        // out.
        if (const auto kept = commentBy(server, actor, work, QStringLiteral("@%1 一起来练吧").arg(name)))
            commented(server, actor, work, *kept, {}, {recipient});
    } else if (kind == QLatin1String("pmsgreceivepraisevideo")) {
        // The catalogue is tried only when the first store did not take the like. If neither does,
        // no notice is made.
        if (server.videos().setPraised(work, actor, true) || server.data().catalogue().setPraise(work, actor, true))
            liked(server, actor, work);
    } else if (kind == QLatin1String("pmsgreceivegift")) {
        server.state().tallies().addGift(work, actor, QStringLiteral("1"));
        gave(server, actor, work, QStringLiteral("1"));
    } else if (kind == QLatin1String("pmsgreceiveinvitation")) {
        const QString topic =
            server.data().catalogue().videoInfo(work, {}).value_or(QVariantMap()).value("activity_id").toString();
        // published sends no invitation without a known topic, so topic 7 stands in when the
        // work's own is missing or unknown.
        published(server, actor, work, {}, {recipient},
                  server.data().catalogue().hasTopic(topic) ? topic : QStringLiteral("7"));
    } else if (kind == QLatin1String("pmsgvipreceivequestion")) {
        if (server.data().person(recipient).value_or(QVariantMap()).value("answer_droit") != QLatin1String("1"))
            return refused(QStringLiteral("the user takes no questions"));
        const auto outcome =
            server.questions().ask(actor, recipient, QStringLiteral("比赛前一晚睡不着，第二天怎样调整状态？"), false,
                                   QString::number(SampleQuestions::askPrice));
        // If no question can be found under this id, asked sends nothing and the comparison below
        // refuses.
        asked(server, outcome.questionId);
    } else if (kind == QLatin1String("pmsgvipanswervip") || kind == QLatin1String("pmsgvipansweruser")) {
        // The kind follows from who the asker is, so it cannot be chosen freely: asking for
        // "pmsgvipansweruser" for someone with answer_droit "1" is refused, and the refusal names
        // "pmsgvipanswervip".
        if (answerKindFor(server, recipient) != kind)
            return refused("the user's answers come as " + answerKindFor(server, recipient));
        // Takes the latest answer, with the higher question_id first when two have the same time.
        // The question is an existing one; nothing new is asked or answered.
        const QString question = server.state()
                                     .value("SELECT question_id FROM questions WHERE asker = ? AND state = '10' "
                                            "ORDER BY answered_at DESC, question_id DESC LIMIT 1",
                                            {recipient})
                                     .toString();
        if (question.isEmpty())
            return refused(QStringLiteral("the user asked nothing that was answered"));
        answered(server, question);
    } else {
        return refused(QStringLiteral("unknown notice kind"));
    }
    // An unchanged id means the action led to no notice, for instance because tell found no
    // account for the recipient.
    const QString after = newestNotice(server, recipient, kind);
    return after == before ? refused(QStringLiteral("nothing to tell of")) : Staged{after, {}};
}

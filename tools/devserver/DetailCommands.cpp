/*
 * Registers the commands around a single video: its details, comments, play counts and praise.
 * Each handler reads its arguments from the envelope's "info", and those that need an account find
 * it by the token in "base". The handlers work on the server's one SampleVideos and answer through
 * DevServer::ok or fail. They hold references to the server and its videos, so they must not run
 * once it is gone.
 */
#include "tools/devserver/DetailCommands.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/PageQuery.h"

namespace {
const QString notSignedIn = QStringLiteral("登录已过期，请重新登录");
const QString badParameters = QStringLiteral("参数错误");
const QString noVideo = QStringLiteral("视频不存在");

QVariantMap info(const QVariantMap& envelope)
{
    return envelope.value("info").toMap();
}
}

void DetailCommands::install(DevServer& server)
{
    SampleVideos& videos = server.videos();
    // Handlers copy this lambda, because it is a local that ends with install(); the server inside
    // it is held by reference.
    auto viewer = [&server](const QVariantMap& envelope) {
        return server.data().userWhere("lumeko_token", envelope.value("base").toMap().value("lumeko_token").toString());
    };

    server.route("getvideoinfo", [&server, &videos, viewer](const QVariantMap& env) {
        const auto user = viewer(env);
        // Signing in is not required here: without an account the video is looked up with an empty
        // user id.
        const QString userId = user ? user->value("user_id").toString() : QString();
        const auto data = videos.info(info(env).value("video_id").toString(), userId, server.url("/media"));
        return data ? DevServer::ok(*data) : DevServer::fail(noVideo, "-1");
    });

    // Comments: "getusercommentinfo" all of them, "getvipcommentinfo" those of stars (type 11 up).
    for (const char* command : {"getusercommentinfo", "getvipcommentinfo"}) {
        // Wrapped so that the text is compared and not the pointers.
        const bool vipOnly = QLatin1String(command) == QLatin1String("getvipcommentinfo");
        server.route(command, [&videos, vipOnly](const QVariantMap& env) {
            const QVariantMap in = info(env);
            const auto page = PageQuery::from(in);
            if (!page)
                return DevServer::fail(badParameters);
            // Both lists are built for either command, because the answer carries both counts.
            // With 30 comments, 4 of them by stars, each command reports 30 and 4, and only the
            // rows differ. A missing type reads as 0, so its comment is not a star's.
            const QList<QVariantMap> all = videos.comments(in.value("root_id").toString());
            QList<QVariantMap> stars;
            for (const QVariantMap& row : all)
                if (row.value("comment_user_type").toInt() >= 11)
                    stars.append(row);
            const QList<QVariantMap>& shown = vipOnly ? stars : all;
            QVariantList rows;
            // The bounds come from the length of the list shown, so pages of the star command
            // count stars only.
            for (int i = page->first(int(shown.size())); i < page->end(int(shown.size())); ++i)
                rows.append(shown[i]);
            return DevServer::ok(QVariantMap{{"page_result", rows},
                                             {"comment_count", QString::number(all.size())},
                                             {"vip_comment_count", QString::number(stars.size())}});
        });
    }

    server.route("docomment", [&videos, viewer](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(notSignedIn);
        const QVariantMap in = info(env);
        // The text travels as Base64 of UTF-8: "5aW9" decodes to the bytes E5 A5 BD, which is 好.
        // Decoding skips characters outside the alphabet, so the test that follows refuses only
        // what decodes to nothing.
        const QString text = QString::fromUtf8(QByteArray::fromBase64(in.value("comment_text").toString().toLatin1()));
        if (text.isEmpty())
            return DevServer::fail(badParameters);
        // The author's id, name and type come from the account behind the token, so a request
        // cannot choose them.
        const QVariantMap row{{"comment_user_id", user->value("user_id")},
                              {"comment_user_name", user->value("user_name")},
                              {"comment_user_type", user->value("user_type")},
                              {"comment_text", text},
                              {"commented_type", in.value("commented_type")},
                              {"commented_id", in.value("commented_id")}};
        return videos.addComment(in.value("root_id").toString(), row) ? DevServer::ok()
                                                                      : DevServer::fail(badParameters);
    });

    server.route("deletecomment", [&videos, viewer](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(notSignedIn);
        // removeComment() is given the caller's id along with the comment's, and answers with the
        // text of the problem, empty when the comment was removed.
        const QString problem =
            videos.removeComment(info(env).value("comment_id").toString(), user->value("user_id").toString());
        return problem.isEmpty() ? DevServer::ok() : DevServer::fail(problem);
    });

    server.route("addvideoplaycount", [&videos](const QVariantMap& env) {
        // Rows are counted one by one, and the first one refused ends the command: if the second
        // of three fails, the first stays counted and the third is not tried. An empty or missing
        // list succeeds.
        for (const QVariant& row : info(env).value("video_statistic").toList())
            if (!videos.addPlays(row.toMap().value("video_id").toString(),
                                 row.toMap().value("play_count").toString().toInt()))
                return DevServer::fail(badParameters);
        return DevServer::ok();
    });

    server.route("praisevideodo", [&videos, viewer](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(notSignedIn);
        const QVariantMap in = info(env);
        // Compared as text, so a missing or misspelt mark is refused instead of being read as
        // false and withdrawing the praise.
        const QString mark = in.value("action_mark").toString();
        if (mark != QLatin1String("true") && mark != QLatin1String("false"))
            return DevServer::fail(badParameters);
        const bool done = videos.setPraised(in.value("video_id").toString(), user->value("user_id").toString(),
                                            mark == QLatin1String("true"));
        return done ? DevServer::ok() : DevServer::fail(badParameters);
    });
}

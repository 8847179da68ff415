#include "tools/devserver/DetailCommands.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/PageQuery.h"
#include "tools/devserver/SampleFeedContent.h"
#include "tools/devserver/SampleImages.h"

#include <QMap>
#include <memory>
#include <mutex>

namespace {
const QString notSignedIn = QStringLiteral("登录已过期，请重新登录");
const QString badParameters = QStringLiteral("参数错误");
const QString noVideo = QStringLiteral("视频不存在");

struct Comments {
    std::mutex mutex;
    // Newest first, per video.
    QMap<QString, QList<QVariantMap>> byVideo;
    int nextCommentId = 900;
};

QVariantMap comment(int id, const QString& videoId, const QString& userId, const QString& name, const QString& type,
                    const QString& text)
{
    return {{"comment_id", QString::number(id)}, {"comment_user_id", userId}, {"comment_user_name", name},
            {"comment_user_type", type}, {"comment_text", text}, {"comment_time", "2026-12-13 08:00:00.0"},
            {"commented_id", videoId}, {"commented_type", "2"}, {"root_id", videoId}, {"root_type", "2"}};
}

QVariantMap info(const QVariantMap& envelope)
{
    return envelope.value("info").toMap();
}

void addSamples(Comments& comments)
{
    for (int i = 0; i < 25; ++i) {
        const bool star = i % 10 == 0;
        comments.byVideo["30001"].append(comment(100 + i, "30001", star ? "10002" : "10001", star ? "林教练" : "陈跑跑",
                                                 star ? "11" : "1", QString("第%1条评论").arg(i + 1)));
    }
}
}

void DetailCommands::install(DevServer& server)
{
    for (const char* id : {"30001", "30002"})
        server.putMedia(QString("cover-%1.png").arg(id), SampleImages::png(375, 375, 0x6ec6ff, 0x00a0e9), "image/png");
    auto comments = std::make_shared<Comments>();
    addSamples(*comments);
    SampleCatalogue& catalogue = server.data().catalogue();
    auto viewer = [&server](const QVariantMap& envelope) {
        return server.data().userWhere("lumeko_token", envelope.value("base").toMap().value("lumeko_token").toString());
    };

    server.route("getvideoinfo", [&server, &catalogue, viewer](const QVariantMap& env) {
        const auto user = viewer(env);
        const auto data = catalogue.videoInfo(info(env).value("video_id").toString(),
                                              user ? user->value("user_id").toString() : QString());
        if (!data)
            return DevServer::fail(noVideo, "-1");
        return DevServer::ok(SampleFeedContent::absolute(*data, server.host()).toMap());
    });

    // Comments: "getusercommentinfo" all of them, "getvipcommentinfo" those of stars (type 11 up).
    for (const char* command : {"getusercommentinfo", "getvipcommentinfo"}) {
        const bool vipOnly = QLatin1String(command) == QLatin1String("getvipcommentinfo");
        server.route(command, [comments, vipOnly](const QVariantMap& env) {
            const QVariantMap in = info(env);
            const auto page = PageQuery::from(in);
            if (!page)
                return DevServer::fail(badParameters);
            std::lock_guard lock(comments->mutex);
            const QList<QVariantMap> all = comments->byVideo.value(in.value("root_id").toString());
            QList<QVariantMap> stars;
            for (const QVariantMap& row : all)
                if (row.value("comment_user_type").toInt() >= 11)
                    stars.append(row);
            const QList<QVariantMap>& shown = vipOnly ? stars : all;
            QVariantList rows;
            for (int i = page->first(int(shown.size())); i < page->end(int(shown.size())); ++i)
                rows.append(shown[i]);
            return DevServer::ok(QVariantMap{{"page_result", rows},
                                             {"comment_count", QString::number(all.size())},
                                             {"vip_comment_count", QString::number(stars.size())}});
        });
    }

    server.route("docomment", [viewer, comments, &catalogue](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(notSignedIn);
        const QVariantMap in = info(env);
        const QString videoId = in.value("root_id").toString();
        const QString text = QString::fromUtf8(QByteArray::fromBase64(in.value("comment_text").toString().toLatin1()));
        if (!catalogue.hasVideo(videoId) || text.isEmpty())
            return DevServer::fail(badParameters);
        std::lock_guard lock(comments->mutex);
        QVariantMap row = comment(comments->nextCommentId++, videoId, user->value("user_id").toString(),
                                  user->value("user_name").toString(), user->value("user_type").toString(), text);
        row.insert("commented_type", in.value("commented_type"));
        row.insert("commented_id", in.value("commented_id"));
        if (in.value("commented_type").toString() == QLatin1String("3"))
            for (const QVariantMap& other : comments->byVideo.value(videoId))
                if (other.value("comment_id") == in.value("commented_id"))
                    row.insert("commented_user_name", other.value("comment_user_name"));
        comments->byVideo[videoId].prepend(row);
        return DevServer::ok();
    });

    server.route("deletecomment", [viewer, comments](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(notSignedIn);
        const QString id = info(env).value("comment_id").toString();
        std::lock_guard lock(comments->mutex);
        for (auto& list : comments->byVideo)
            for (qsizetype i = 0; i < list.size(); ++i)
                if (list[i].value("comment_id").toString() == id) {
                    if (list[i].value("comment_user_id") != user->value("user_id"))
                        return DevServer::fail(QStringLiteral("只能删除自己的评论"));
                    list.removeAt(i);
                    return DevServer::ok();
                }
        return DevServer::fail(badParameters);
    });

    server.route("addvideoplaycount", [&catalogue](const QVariantMap& env) {
        for (const QVariant& row : info(env).value("video_statistic").toList())
            if (!catalogue.addPlays(row.toMap().value("video_id").toString(),
                                    row.toMap().value("play_count").toString().toInt()))
                return DevServer::fail(badParameters);
        return DevServer::ok();
    });

    server.route("praisevideodo", [viewer, &catalogue](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(notSignedIn);
        const QVariantMap in = info(env);
        const QString mark = in.value("action_mark").toString();
        if (mark != QLatin1String("true") && mark != QLatin1String("false"))
            return DevServer::fail(badParameters);
        if (!catalogue.setPraise(in.value("video_id").toString(), user->value("user_id").toString(),
                                 mark == QLatin1String("true")))
            return DevServer::fail(badParameters);
        return DevServer::ok();
    });
}

#include "tools/devserver/DetailCommands.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/PageQuery.h"
#include "tools/devserver/SampleImages.h"

#include <QMap>
#include <QSet>
#include <memory>
#include <mutex>

namespace {
const QString notSignedIn = QStringLiteral("登录已过期，请重新登录");
const QString badParameters = QStringLiteral("参数错误");
const QString noVideo = QStringLiteral("视频不存在");

struct Video {
    QVariantMap fields;
    qint64 plays = 0;
    qint64 praises = 0;
    QSet<QString> praisedBy;
};

struct Videos {
    std::mutex mutex;
    QMap<QString, Video> byId;
    // Newest first, per video.
    QMap<QString, QList<QVariantMap>> comments;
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

void addSamples(Videos& videos)
{
    Video coach;
    coach.fields = {{"video_id", "30001"}, {"video_state", "10"}, {"video_note", "晨跑五公里，配速五分半"},
                    {"upload_time", "2026-12-13 07:30:00.0"}, {"upload_user_id", "10002"},
                    {"upload_user_name", "林教练"}, {"upload_user_type", "11"}, {"gift_count", "23"},
                    {"video_uri", "file:///samples/30001.mp4"}, {"hls_uri", QVariant()},
                    {"shared_tag_text", "跑步"},
                    {"invite_result", QVariantList{QVariantMap{{"activity_id", "7"}, {"activity_name", "冬季晨跑"},
                                                               {"sender_id", "10001"}, {"sender_name", "陈跑跑"},
                                                               {"recever_id", "10002"}, {"receiver_name", "林教练"}}}}};
    coach.plays = 123456;
    coach.praises = 8;
    Video own;
    own.fields = {{"video_id", "30002"}, {"video_state", "10"}, {"video_note", "第一次拍视频"},
                  {"upload_time", "2026-12-12 18:00:00.0"}, {"upload_user_id", "10001"}, {"upload_user_name", "陈跑跑"},
                  {"upload_user_type", "1"}, {"gift_count", "0"}, {"video_uri", "file:///samples/30002.mp4"},
                  {"hls_uri", "null"}, {"shared_tag_text", ""}};
    own.plays = 12;
    Video withdrawn;
    withdrawn.fields = {{"video_id", "30003"}, {"video_state", "9"}};
    for (int i = 0; i < 25; ++i) {
        const bool star = i % 10 == 0;
        videos.comments["30001"].append(comment(100 + i, "30001", star ? "10002" : "10001", star ? "林教练" : "陈跑跑",
                                                star ? "11" : "1", QString("第%1条评论").arg(i + 1)));
    }
    videos.byId.insert("30001", coach);
    videos.byId.insert("30002", own);
    videos.byId.insert("30003", withdrawn);
}
}

void DetailCommands::install(DevServer& server)
{
    for (const char* id : {"30001", "30002"})
        server.putMedia(QString("cover-%1.png").arg(id), SampleImages::png(375, 375, 0x6ec6ff, 0x00a0e9), "image/png");
    auto videos = std::make_shared<Videos>();
    addSamples(*videos);
    auto viewer = [&server](const QVariantMap& envelope) {
        return server.data().userWhere("lumeko_token", envelope.value("base").toMap().value("lumeko_token").toString());
    };
    const auto media = [&server]() { return server.url("/media"); };

    server.route("getvideoinfo", [viewer, videos, media](const QVariantMap& env) {
        const QString id = info(env).value("video_id").toString();
        const auto user = viewer(env);
        const QString userId = user ? user->value("user_id").toString() : QString();
        std::lock_guard lock(videos->mutex);
        auto it = videos->byId.find(id);
        if (it == videos->byId.end())
            return DevServer::fail(noVideo, "-1");
        QVariantMap data = it->fields;
        if (data.value("video_state").toInt() >= 10) {
            data.insert("cover_uri", media() + "/cover-" + id + ".png");
            data.insert("upload_user_portrait_uri", media() + "/cover-" + id + ".png");
            data.insert("play_total", QString::number(it->plays));
            data.insert("praise_count", QString::number(it->praises));
            data.insert("praise_state", it->praisedBy.contains(userId) ? "true" : "false");
            data.insert("attention_state", "false");
        }
        return DevServer::ok(data);
    });

    // Comments: "getusercommentinfo" all of them, "getvipcommentinfo" those of stars (type 11 up).
    for (const char* command : {"getusercommentinfo", "getvipcommentinfo"}) {
        const bool vipOnly = QLatin1String(command) == QLatin1String("getvipcommentinfo");
        server.route(command, [videos, vipOnly](const QVariantMap& env) {
            const QVariantMap in = info(env);
            const auto page = PageQuery::from(in);
            if (!page)
                return DevServer::fail(badParameters);
            std::lock_guard lock(videos->mutex);
            const QList<QVariantMap> all = videos->comments.value(in.value("root_id").toString());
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

    server.route("docomment", [viewer, videos](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(notSignedIn);
        const QVariantMap in = info(env);
        const QString videoId = in.value("root_id").toString();
        const QString text = QString::fromUtf8(QByteArray::fromBase64(in.value("comment_text").toString().toLatin1()));
        std::lock_guard lock(videos->mutex);
        if (!videos->byId.contains(videoId) || text.isEmpty())
            return DevServer::fail(badParameters);
        QVariantMap row = comment(videos->nextCommentId++, videoId, user->value("user_id").toString(),
                                  user->value("user_name").toString(), user->value("user_type").toString(), text);
        row.insert("commented_type", in.value("commented_type"));
        row.insert("commented_id", in.value("commented_id"));
        if (in.value("commented_type").toString() == QLatin1String("3"))
            for (const QVariantMap& other : videos->comments.value(videoId))
                if (other.value("comment_id") == in.value("commented_id"))
                    row.insert("commented_user_name", other.value("comment_user_name"));
        videos->comments[videoId].prepend(row);
        return DevServer::ok();
    });

    server.route("deletecomment", [viewer, videos](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(notSignedIn);
        const QString id = info(env).value("comment_id").toString();
        std::lock_guard lock(videos->mutex);
        for (auto& list : videos->comments)
            for (qsizetype i = 0; i < list.size(); ++i)
                if (list[i].value("comment_id").toString() == id) {
                    if (list[i].value("comment_user_id") != user->value("user_id"))
                        return DevServer::fail(QStringLiteral("只能删除自己的评论"));
                    list.removeAt(i);
                    return DevServer::ok();
                }
        return DevServer::fail(badParameters);
    });

    server.route("addvideoplaycount", [videos](const QVariantMap& env) {
        const QVariantList rows = info(env).value("video_statistic").toList();
        std::lock_guard lock(videos->mutex);
        for (const QVariant& row : rows) {
            auto it = videos->byId.find(row.toMap().value("video_id").toString());
            if (it == videos->byId.end())
                return DevServer::fail(badParameters);
            it->plays += qMax(0, row.toMap().value("play_count").toString().toInt());
        }
        return DevServer::ok();
    });

    server.route("praisevideodo", [viewer, videos](const QVariantMap& env) {
        const auto user = viewer(env);
        if (!user)
            return DevServer::fail(notSignedIn);
        const QVariantMap in = info(env);
        const QString mark = in.value("action_mark").toString();
        std::lock_guard lock(videos->mutex);
        auto it = videos->byId.find(in.value("video_id").toString());
        if (it == videos->byId.end() || (mark != QLatin1String("true") && mark != QLatin1String("false")))
            return DevServer::fail(badParameters);
        const QString userId = user->value("user_id").toString();
        if (mark == QLatin1String("true") && !it->praisedBy.contains(userId)) {
            it->praisedBy.insert(userId);
            ++it->praises;
        } else if (mark == QLatin1String("false") && it->praisedBy.remove(userId)) {
            --it->praises;
        }
        return DevServer::ok();
    });
}

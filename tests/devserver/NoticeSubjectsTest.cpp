#include "platform/net/HttpClient.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/ServerTime.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <optional>

// Every notice a sample user finds in their lists, seeded or sent through the test API, names
// what exists and opens: its sender, its video, the comment it tells of (a reply to it is taken),
// its topic and its question. A few name on purpose a video the detail cannot show; those answer
// the state the detail names, or that the video was deleted.
namespace {
const QStringList listedKinds{"pmsgreceiveattention",   "pmsgreceivecomment",    "pmsgreceiveatme",
                              "pmsgreceivepraisevideo", "pmsgreceiveinvitation", "pmsgreceivegift",
                              "pmsgvipreceivequestion", "pmsgvipanswervip",      "pmsgvipansweruser"};

// The unavailable videos by id: the "video_state" their detail answers, or "deleted" for status
// "-1".
const QHash<QString, QString> unavailable{{"30005", "6"}, {"30006", "-1"}, {"30007", "deleted"}};

// Sends one notice of every kind through the test API; the kinds this world had nothing to tell
// of, by kind with why (none when the call failed).
std::optional<QVariantMap> sendAllKinds(TestHarness& h, const QString& userId)
{
    std::optional<QVariantMap> skipped;
    bool answered = false;
    HttpClient::shared().postForm(
        QUrl(h.server().url("/devserver/notice?user=" + userId + "&kind=all")), {}, nullptr,
        [&](const QByteArray& body) {
            answered = true;
            skipped = QJsonDocument::fromJson(body).object().toVariantMap().value("skipped").toMap();
        },
        [&](const QString&) { answered = true; });
    if (!h.waitFor([&]() { return answered; }))
        return std::nullopt;
    return skipped;
}

}

class NoticeSubjectsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyNoticeOpensWhatItNames()
    {
        TestHarness h;
        QStringList faults;
        QSet<QString> closedVideosNamed;
        int comments = 0;
        WireClient fan(h), star(h);
        QVERIFY(fan.loginAsFan() && star.loginAsStar());
        // The fan takes no questions and has answers under the asker's kind; the star asked
        // nothing.
        const auto fanSkipped = sendAllKinds(h, fan.userId());
        const auto starSkipped = sendAllKinds(h, star.userId());
        QVERIFY(fanSkipped && starSkipped);
        QCOMPARE(fanSkipped->keys(), QStringList({"pmsgvipanswervip", "pmsgvipreceivequestion"}));
        QCOMPARE(starSkipped->keys(), QStringList({"pmsgvipansweruser", "pmsgvipanswervip"}));
        for (WireClient* user : {&fan, &star}) {
            for (const QString& kind : listedKinds) {
                const QVariantList notices = user->notices(kind);
                if (notices.isEmpty() && !(user == &fan ? *fanSkipped : *starSkipped).contains(kind))
                    faults.append(user->userId() + " has no " + kind);
                for (const QVariant& each : notices) {
                    const QVariantMap notice = each.toMap();
                    const QString where = user->userId() + " " + kind + " ";
                    const auto opens = [&](const QString& command, const QString& key, QVariantMap info = {}) {
                        const QString id = notice.value(key).toString();
                        info.insert(key, id);
                        const QVariantMap reply = user->send(command, info);
                        if (WireClient::status(reply) != QLatin1String("0"))
                            faults.append(where + command + " " + id + ": " + WireClient::errtext(reply));
                        return WireClient::data(reply);
                    };
                    opens("getuserinfo", "sender_id");
                    if (notice.contains("activity_id"))
                        opens("getactivitydetail", "activity_id", {{"page_size", "20"}, {"page_index", "0"}});
                    if (notice.contains("question_id"))
                        opens("getquestioninfo", "question_id");
                    const QString videoId =
                        notice.value(kind == "pmsgreceivecomment" ? "root_id" : "video_id").toString();
                    if (kind != "pmsgreceiveattention" && kind != "pmsgreceiveinvitation"
                        && !kind.startsWith("pmsgvip")) {
                        const QVariantMap reply = user->send("getvideoinfo", {{"video_id", videoId}});
                        const QString state = WireClient::data(reply).value("video_state").toString();
                        const QString answer = WireClient::status(reply) == QLatin1String("-1")
                            ? QStringLiteral("deleted")
                            : WireClient::status(reply) == QLatin1String("0") && state.toInt() >= 10 ? "plays"
                                                                                                     : state;
                        if (answer != unavailable.value(videoId, "plays"))
                            faults.append(where + "video " + videoId + " answers " + answer);
                        if (unavailable.contains(videoId))
                            closedVideosNamed.insert(videoId);
                    }
                    if (kind != "pmsgreceivecomment")
                        continue;
                    // The comment is on its video, by its writer, and a reply to it is taken.
                    ++comments;
                    const QString commentId = notice.value("comment_id").toString();
                    QVariantMap kept;
                    for (const QVariant& row : WireClient::rows(
                             user->send("getusercommentinfo",
                                        {{"root_id", videoId}, {"page_size", "100"}, {"page_index", "0"}})))
                        if (row.toMap().value("comment_id") == commentId)
                            kept = row.toMap();
                    if (kept.isEmpty() || kept.value("comment_user_id") != notice.value("comment_user_id")
                        || kept.value("comment_text") != notice.value("comment_text"))
                        faults.append(where + "comment " + commentId + " is not on video " + videoId);
                    const QVariantMap reply = user->send("docomment",
                                                         {{"comment_text", WireClient::base64("谢谢")},
                                                          {"commented_type", "3"},
                                                          {"commented_id", commentId},
                                                          {"commented_user", kept.value("comment_user_id")},
                                                          {"root_id", videoId},
                                                          {"root_type", "2"}});
                    if (WireClient::status(reply) != QLatin1String("0"))
                        faults.append(where + "reply to " + commentId + ": " + WireClient::errtext(reply));
                }
            }
        }
        for (const QString& fault : std::as_const(faults))
            qWarning("%s", qPrintable(fault));
        QCOMPARE(faults, QStringList());
        // 18 seeded and one sent to each; and the fan's ten replies to the coach's video or comment
        // reach the star's list before it is walked.
        QCOMPARE(comments, 18 + 2 + 10);
        QCOMPARE(closedVideosNamed, QSet<QString>({"30005", "30006", "30007"}));
    }

    // A notice sent through the test API comes of something done now: the new fan follows, the
    // answer is the asker's own with its clip, every time is the server's clock.
    void theTestApisNoticesAreOfThisWorld()
    {
        TestHarness h;
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        const QString now = ServerTime::now().left(19);
        QVERIFY(sendAllKinds(h, fan.userId()));
        QStringList faults;
        for (const QString& kind : listedKinds)
            for (const QVariant& each : fan.notices(kind).mid(0, 1)) {
                const QVariantMap notice = each.toMap();
                for (auto [key, value] : notice.asKeyValueRange())
                    if (key.endsWith("_time") && key != "question_time" && key != "video_time"
                        && value.toString().left(19) != now)
                        faults.append(kind + " " + key + " " + value.toString());
            }
        const QVariantMap follow = fan.notices("pmsgreceiveattention").value(0).toMap();
        const QVariantList fans = WireClient::rows(fan.send("userfans", {{"page_size", "20"}, {"page_index", "0"}}));
        if (fans.value(0).toMap().value("user_id") != follow.value("sender_id"))
            faults.append("the new fan " + follow.value("sender_id").toString() + " heads no fans list");
        const QVariantMap answer = fan.notices("pmsgvipansweruser").value(0).toMap();
        const QVariantMap question =
            WireClient::data(fan.send("getquestioninfo", {{"question_id", answer.value("question_id")}}));
        // An answer tells of the question as it was asked and answered.
        for (const char* key : {"question_text", "question_time", "video_id", "video_uri", "video_time"})
            if (question.value(key).toString().isEmpty() || answer.value(key) != question.value(key))
                faults.append(QString("answer notice %1 \"%2\", its question \"%3\"")
                                  .arg(key, answer.value(key).toString(), question.value(key).toString()));
        if (question.value("question_user_id") != fan.userId())
            faults.append("the answer notice names a question the fan did not ask");
        for (const QString& fault : std::as_const(faults))
            qWarning("%s", qPrintable(fault));
        QCOMPARE(faults, QStringList());
    }
};

LUMEKO_TEST(NoticeSubjectsTest)
#include "NoticeSubjectsTest.moc"

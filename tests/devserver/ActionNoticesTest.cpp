/*
 * Plays actions of two signed-in clients, a fan and a star, against one dev server and checks both
 * ways a notice reaches the other side: the hub's record of pushed messages and the list the
 * server returns. The first test is a table of Action steps run by one loop, which counts both
 * before and after each step. The other two follow a published video to those it names and into
 * the feeds, and check that a deleted notice's id is not given out again. The ids used are those
 * of the server's sample data, and steps build on what earlier ones left there.
 */
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/transport/MessagingHub.h"

#include <QTest>

// What one user does tells the other: each action of the fan 陈跑跑 (10001) on the star 林教练
// (10002) and back pushes its notice live through the messaging hub and lists it in
// "getpushedmsg" for the one concerned, with who did it and to what; doing it again, or to
// oneself, tells nobody.
namespace {
// One step of a row: who acts, what is sent and what the other side must then see. With an empty
// kind the command must still succeed, but field and value are not looked at.
struct Action {
    bool byStar;
    QString command;
    QVariantMap info;
    QString kind;  // what the other one is told; "" for nobody
    QString field;  // a field of the notice and its value
    QString value;
};

// The root is the video itself, whatever is commented on: type "2" with the video's id comments on
// the video, type "3" with a comment's id replies to that comment. The text travels as base64 of
// its UTF-8 bytes, while the rows expect it readable in the notice.
QVariantMap comment(const QString& videoId, const QString& type, const QString& commentedId)
{
    return {{"commented_id", commentedId},
            {"commented_type", type},
            {"root_id", videoId},
            {"root_type", "2"},
            {"comment_text", QString("加油").toUtf8().toBase64()}};
}
}
// Lets QList<Action> travel through the test table as a column. The macro specializes a Qt
// template, so it has to stand outside the anonymous namespace and after the complete struct.
Q_DECLARE_METATYPE(Action)

class ActionNoticesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachActionTellsTheOneItConcerns_data()
    {
        QTest::addColumn<QList<Action>>("actions");
        const Action follow{
            false,       "attentiondo", {{"user_id", "10002"}, {"action_mark", "true"}}, "pmsgreceiveattention",
            "sender_id", "10001"};
        const Action like{
            false,      "praisevideodo", {{"video_id", "30001"}, {"action_mark", "true"}}, "pmsgreceivepraisevideo",
            "video_id", "30001"};
        QTest::newRow("follow") << QList<Action>{follow};
        // The second step repeats the first one's command and info but clears the kind: the server
        // still answers "0", and neither the pushes nor the list may grow.
        QTest::newRow("following again tells nobody")
            << QList<Action>{follow, Action{follow.byStar, follow.command, follow.info, "", "", ""}};
        QTest::newRow("like") << QList<Action>{like};
        QTest::newRow("a like of a feed video") << QList<Action>{{false,
                                                                  "praisevideodo",
                                                                  {{"video_id", "34001"}, {"action_mark", "true"}},
                                                                  "pmsgreceivepraisevideo",
                                                                  "video_id",
                                                                  "34001"}};
        QTest::newRow("liking one's own video tells nobody")
            << QList<Action>{{false, "praisevideodo", {{"video_id", "30002"}, {"action_mark", "true"}}, "", "", ""}};
        QTest::newRow("comment") << QList<Action>{
            {false, "docomment", comment("30001", "2", "30001"), "pmsgreceivecomment", "comment_text", "加油"}};
        // The star comments on the fan's video (comment 900); the fan's reply on their own video
        // tells the star.
        QTest::newRow("a reply tells the comment's author") << QList<Action>{
            {true, "docomment", comment("30002", "2", "30002"), "pmsgreceivecomment", "root_id", "30002"},
            {false, "docomment", comment("30002", "3", "900"), "pmsgreceivecomment", "commented_type", "3"}};
        // The fan comments on their own video and mentions the star (twice, and themselves and a
        // made-up id): only the star is told, once, as a mention.
        QVariantMap mentioning = comment("30002", "2", "30002");
        mentioning.insert("notify_user", QStringList{"10002", "10002", "10001", "99999"});
        // The step must add exactly one push in total, so a separate comment notice to the star
        // beside the mention would fail this row too.
        QTest::newRow("a comment's mention")
            << QList<Action>{{false, "docomment", mentioning, "pmsgreceiveatme", "comment_text", "加油"}};
        QTest::newRow("gift") << QList<Action>{{false,
                                                "sendgift",
                                                {{"gift_id", "1"}, {"video_id", "30004"}, {"user_id", "10002"}},
                                                "pmsgreceivegift",
                                                "gift_id",
                                                "1"}};
    }
    void eachActionTellsTheOneItConcerns()
    {
        QFETCH(QList<Action>, actions);
        TestHarness h;
        WireClient fan(h), star(h);
        QVERIFY(fan.loginAsFan());
        QVERIFY(star.loginAsStar());
        // Steps run in order on the same server, which the reply row relies on: comment 900 exists
        // only once the star's step before it has made it. A failed check returns from the test,
        // so later steps are not tried on a wrong state.
        for (const Action& action : actions) {
            WireClient& actor = action.byStar ? star : fan;
            WireClient& other = action.byStar ? fan : star;
            // sent() keeps what was pushed earlier, so only the difference between two readings
            // tells what this step caused.
            const QList<HubMessage> pushedBefore = h.server().messaging().sent(other.userId());
            // Notices are listed by kind, so a step that tells nobody looks at the comment list;
            // the push count beside it is not tied to one kind.
            const QString kind = action.kind.isEmpty() ? QString("pmsgreceivecomment") : action.kind;
            const qsizetype listedBefore = other.notices(kind).size();
            QCOMPARE(WireClient::status(actor.send(action.command, action.info)), QString("0"));
            const QList<HubMessage> pushed = h.server().messaging().sent(other.userId());
            const QVariantList listed = other.notices(kind);
            if (action.kind.isEmpty()) {
                QCOMPARE(pushed.size(), pushedBefore.size());
                QCOMPARE(listed.size(), listedBefore);
                continue;
            }
            QCOMPARE(pushed.size(), pushedBefore.size() + 1);
            // The kind of a pushed notice is carried in the message's targetId.
            QCOMPARE(pushed.last().targetId, action.kind);
            QCOMPARE(listed.size(), listedBefore + 1);
            // The newest notice comes first. constFirst() must not be called on an empty list,
            // which the size check above rules out.
            const QVariantMap notice = listed.constFirst().toMap();
            QCOMPARE(notice.value("sender_id").toString(), actor.userId());
            QCOMPARE(notice.value(action.field).toString(), action.value);
        }
    }

    void aPublishedVideoTellsWhomItMentionsAndInvites()
    {
        TestHarness h;
        WireClient fan(h), star(h);
        QVERIFY(fan.loginAsFan());
        QVERIFY(star.loginAsStar());
        // Both files have to be uploaded before publishing, because the video is sent with the
        // keys these calls return.
        const QString clip = fan.upload("mention-clip.mp4", WireClient::clip(), "video");
        const QString cover = fan.upload("mention-cover.png", WireClient::picture(), "image");
        const QVariantMap published = fan.send("uploadvideo",
                                               {{"video_uri", clip},
                                                {"cover_uri", cover},
                                                {"duration_second", "3"},
                                                {"video_note", QString("一起跑").toUtf8().toBase64()},
                                                {"activity_id", "7"},
                                                {"notify_user", QStringList{"10002"}},
                                                {"invite_user", QStringList{"10002", "10001"}}});
        QCOMPARE(WireClient::status(published), QString("0"));
        const QString videoId = WireClient::data(published).value("video_id").toString();
        // value(0) on an empty list gives an empty map, so a missing mention fails the next
        // comparison instead of crashing.
        const QVariantMap mention = star.notices("pmsgreceiveatme").value(0).toMap();
        QCOMPARE(mention.value("video_id").toString(), videoId);
        QCOMPARE(mention.value("video_cover_uri").toString(), cover);
        const QVariantMap invitation = star.notices("pmsgreceiveinvitation").value(0).toMap();
        QCOMPARE(invitation.value("activity_id").toString(), QString("7"));
        // The request sends just the activity's id; its name is added by the server.
        QCOMPARE(invitation.value("activity_name").toString(), QString("冬季晨跑"));
        QCOMPARE(invitation.value("sender_id").toString(), QString("10001"));
        // Pushed kinds are gathered and searched, so the order in which mention and invitation
        // arrive does not matter.
        QStringList kinds;
        for (const HubMessage& message : h.server().messaging().sent("10002"))
            kinds.append(message.targetId);
        QVERIFY(kinds.contains("pmsgreceiveatme"));
        QVERIFY(kinds.contains("pmsgreceiveinvitation"));
        // The new video is on the fan's page, in the topic and in the star's following feed once
        // the star follows the fan.
        const QVariantMap firstPage{{"page_size", "20"}, {"page_index", "0"}};
        QVariantMap mine = firstPage;
        mine.insert("user_id", "10001");
        // The star asks for the fan's page by user id; the new video must be its first row, ahead
        // of the sample ones.
        QCOMPARE(WireClient::rows(star.send("userachievement", mine)).value(0).toMap().value("video_id").toString(),
                 videoId);
        QVariantMap topic = firstPage;
        topic.insert("activity_id", "7");
        QCOMPARE(WireClient::rows(star.send("getactivitydetail", topic)).value(0).toMap().value("video_id").toString(),
                 videoId);
        // This has to come before the feed request: the following feed shows the fan's videos only
        // after the star follows the fan.
        QCOMPARE(WireClient::status(star.send("attentiondo", {{"user_id", "10001"}, {"action_mark", "true"}})),
                 QString("0"));
        QCOMPARE(
            WireClient::rows(star.send("homepageattention", firstPage)).value(0).toMap().value("video_id").toString(),
            videoId);
    }

    // The app counts a notice once by its id: one sent after its user deleted the newest must not
    // take the deleted one's id, or it is never counted.
    void aNoticeAfterTheNewestWasDeletedTakesANewId()
    {
        TestHarness h;
        WireClient fan(h), star(h);
        QVERIFY(fan.loginAsFan());
        QVERIFY(star.loginAsStar());
        // Posts the same comment each time and returns the id of the newest comment notice the
        // star then has. Refusal or an empty list gives an empty string, which the callers check,
        // as the QtTest macros return without a value and cannot be used in a lambda that returns
        // one.
        const auto commentAndTakeItsId = [&]() {
            if (WireClient::status(fan.send("docomment", comment("30001", "2", "30001"))) != QLatin1String("0"))
                return QString();
            return WireClient::data(
                       star.send("getpushedmsg",
                                 {{"msg_command", "pmsgreceivecomment"}, {"msg_count", "20"}, {"time_millis", ""}}))
                .value("msg_result")
                .toList()
                .value(0)
                .toMap()
                .value("msg_id")
                .toString();
        };
        const QString deleted = commentAndTakeItsId();
        QVERIFY(!deleted.isEmpty());
        // State "-1" deletes the notice. It is the newest one, the case that matters: if ids were
        // the highest remaining plus one, deleting 7 while 6 remains would hand out 7 again.
        QCOMPARE(WireClient::status(
                     star.send("setpushedmsgstate",
                               {{"push_msg", QVariantList{QVariantMap{{"msg_id", deleted}, {"msg_state", "-1"}}}}})),
                 QString("0"));
        const QString next = commentAndTakeItsId();
        QVERIFY(!next.isEmpty());
        QVERIFY2(next != deleted, qPrintable("the deleted notice's id " + deleted + " came again"));
    }
};

LUMEKO_TEST(ActionNoticesTest)
#include "ActionNoticesTest.moc"

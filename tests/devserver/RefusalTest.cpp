#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"

#include <QTest>

// What a real server refuses, each with its status and its Chinese reason, and what stays as it
// was. The fan is 陈跑跑 (10001), the star 林教练 (10002); question 41001 waits for the star.
namespace {
struct Refusal {
    bool byStar;
    QString command;
    QVariantMap info;
    bool timed;
    QString errtext;
};

QVariantMap askAt(const QString& price)
{
    return {{"answer_user", "10002"},
            {"question_content", QString("问题").toUtf8().toBase64()},
            {"question_private", "0"},
            {"question_price", price}};
}

QVariantList channel(const QString& command)
{
    return {QVariantMap{
        {"toolbar_title", "假的"}, {"toolbar_command", command}, {"kind_tag", "99"}, {"position_index", "0"}}};
}
}
Q_DECLARE_METATYPE(Refusal)

class RefusalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void whatARealServerRefuses_data()
    {
        QTest::addColumn<Refusal>("refusal");
        const QString badParameters = QStringLiteral("参数错误");
        const QString noObject = QStringLiteral("视频或封面不存在");
        QTest::newRow("another user's notice")
            << Refusal{true,
                       "setpushedmsgstate",
                       {{"push_msg", QVariantList{QVariantMap{{"msg_id", "80001"}, {"msg_state", "-1"}}}}},
                       false,
                       "消息不存在"};
        QTest::newRow("another user's comment")
            << Refusal{false, "deletecomment", {{"comment_id", "100"}}, false, "只能删除自己的评论"};
        QTest::newRow("another user's video")
            << Refusal{false, "deletevideo", {{"video_id", "30001"}}, false, "只能删除自己的视频"};
        QTest::newRow("following oneself")
            << Refusal{false, "attentiondo", {{"user_id", "10001"}, {"action_mark", "true"}}, false, "不能关注自己"};
        QTest::newRow("following nobody")
            << Refusal{false, "attentiondo", {{"user_id", "99999999"}, {"action_mark", "true"}}, false, "该用户不存在"};
        QTest::newRow("asking below the price")
            << Refusal{false, "submitquestiontovip", askAt("499"), true, "提问价格已变化，请刷新后重试"};
        QTest::newRow("asking at -5") << Refusal{false, "submitquestiontovip", askAt("-5"), true, badParameters};
        QTest::newRow("asking at abc") << Refusal{false, "submitquestiontovip", askAt("abc"), true, badParameters};
        QTest::newRow("onlooking for 0") << Refusal{false,
                                                    "onlookanswer",
                                                    {{"question_id", "40001"}, {"onlook_price", "0"}},
                                                    true,
                                                    "围观价格不符，请刷新后重试"};
        QTest::newRow("onlooking for -100") << Refusal{
            false, "onlookanswer", {{"question_id", "40001"}, {"onlook_price", "-100"}}, true, badParameters};
        QTest::newRow("onlooking for abc")
            << Refusal{false, "onlookanswer", {{"question_id", "40001"}, {"onlook_price", "abc"}}, true, badParameters};
        QTest::newRow("answering another star's question")
            << Refusal{false, "uploadanswervideo", {{"question_id", "41001"}}, true, "只有被提问的达人可以回答"};
        QTest::newRow("answering with an object never uploaded")
            << Refusal{true, "uploadanswervideo", {{"question_id", "41001"}, {"video_uri", "run.mp4"}}, true, noObject};
        QTest::newRow("answering with the fan's object") << Refusal{
            true, "uploadanswervideo", {{"question_id", "41001"}, {"video_uri", "fan-clip.mp4"}}, true, noObject};
        QTest::newRow("a channel list with a made-up command") << Refusal{
            false, "sethomepagetoolbar", {{"homepage_toolbar", channel("dropalltables")}}, false, "频道不存在"};
    }
    void whatARealServerRefuses()
    {
        QFETCH(Refusal, refusal);
        TestHarness h;
        WireClient fan(h), star(h);
        QVERIFY(fan.loginAsFan());
        QVERIFY(star.loginAsStar());
        // Objects of both users, so an answer names real objects of the wrong owner.
        const QString fanClip = fan.upload("fan-clip.mp4", "fan's clip", "video");
        const QString fanCover = fan.upload("fan-cover.jpg", "fan's cover", "image");
        const QString starCover = star.upload("star-cover.jpg", "star's cover", "image");
        QVERIFY(!fanClip.isEmpty() && !fanCover.isEmpty() && !starCover.isEmpty());
        QVariantMap info = refusal.info;
        if (refusal.command == "uploadanswervideo") {
            const QString clip = info.value("video_uri").toString();
            info.insert({{"video_uri", clip.isEmpty() ? fanClip : h.server().url("/media/" + clip)},
                         {"cover_uri", refusal.byStar ? starCover : fanCover},
                         {"duration_second", "3"}});
        }
        WireClient& user = refusal.byStar ? star : fan;
        const QVariantMap reply = user.send(refusal.command, info, refusal.timed);
        QCOMPARE(WireClient::status(reply), QString("1"));
        QCOMPARE(WireClient::errtext(reply), refusal.errtext);

        // Nothing changed: the fan's notice, the open question, the follows, the balances.
        QCOMPARE(WireClient::rows(star.send("getquestionfromuser", {{"page_size", "1"}, {"page_index", "0"}}))
                     .constFirst()
                     .toMap()
                     .value("question_state"),
                 QVariant("0"));
        QCOMPARE(WireClient::data(
                     fan.send("getpushedmsg",
                              {{"msg_command", "pmsgreceivecomment"}, {"msg_count", "100"}, {"time_millis", ""}}))
                     .value("msg_result")
                     .toList()
                     .size(),
                 18);
        QCOMPARE(WireClient::data(fan.send("usermoneybalance")).value("expense_total"), QVariant("600"));
    }

    void aGuessedTokenNamesNobody()
    {
        TestHarness h;
        const QVariantMap made = h.server().data().addUser({{"mobile_number", "13600136000"}});
        const QString token = made.value("lumeko_token").toString();
        QVERIFY(!token.contains(made.value("user_id").toString()));
        QVERIFY(token.size() >= 32);
        WireClient guesser(h);
        for (const QString& guess : {"tok-" + made.value("user_id").toString() + "-new", QString("tok-20002-new")}) {
            guesser.setToken(guess);
            const QVariantMap reply = guesser.send("getuserinfo");
            QCOMPARE(WireClient::status(reply), QString("1"));
            QCOMPARE(WireClient::errtext(reply), QString("登录已过期，请重新登录"));
        }
        guesser.setToken(token);
        QCOMPARE(WireClient::status(guesser.send("getuserinfo")), QString("0"));
    }
};

LUMEKO_TEST(RefusalTest)
#include "RefusalTest.moc"

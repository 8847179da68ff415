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
    // A token of no one's in place of the user's, when set.
    QString token = {};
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

// A channel list of these (command, kind tag) pairs, in this order.
QVariantList channels(const QList<QPair<QString, QString>>& pairs)
{
    QVariantList list;
    for (const auto& [command, tag] : pairs)
        list.append(QVariantMap{{"toolbar_title", command == "recommend" ? "推荐" : "热门"},
                                {"toolbar_command", command},
                                {"kind_tag", tag},
                                {"position_index", QString::number(list.size())}});
    return list;
}

QString encoded(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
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
        const QString partialList = QStringLiteral("频道列表不完整");
        QTest::newRow("a channel list naming 推荐 twice")
            << Refusal{false,
                       "sethomepagetoolbar",
                       {{"homepage_toolbar", channels({{"recommend", "0"}, {"homepagehot", "1"}, {"recommend", "0"}})}},
                       false,
                       partialList};
        QTest::newRow("the channels of a token of no one's")
            << Refusal{false, "gethomepagetoolbar", {}, false, "登录已过期，请重新登录", "tok-made-up"};
        QTest::newRow("a person no one is")
            << Refusal{false, "getuserinfo", {{"user_id", "99999999"}}, false, "该用户不存在"};
        QTest::newRow("a clip of 99999999 seconds")
            << Refusal{false, "uploadvideo", {{"duration_second", "99999999"}}, false, badParameters};
        QTest::newRow("a note that is not Base64")
            << Refusal{false, "uploadvideo", {{"video_note", "不是Base64!"}}, false, badParameters};
        QTest::newRow("invitations as a text")
            << Refusal{false, "uploadvideo", {{"invite_user", "10002"}}, false, badParameters};
        QTest::newRow("invitations of no one")
            << Refusal{false, "uploadvideo", {{"invite_user", QVariantList{"99999999"}}}, false, badParameters};
        QTest::newRow("a comment answering a list") << Refusal{false,
                                                               "docomment",
                                                               {{"comment_text", encoded("好")},
                                                                {"commented_type", "2"},
                                                                {"commented_id", QVariantList{"30001"}},
                                                                {"root_id", "30001"}},
                                                               false,
                                                               badParameters};
        const QString noAvatar = QStringLiteral("头像不存在，请重新上传");
        for (const QString& address : {QStringLiteral("file:///etc/passwd"), QStringLiteral("http://example.com/a.png"),
                                       QStringLiteral("fan-cover.jpg")})
            QTest::newRow(qPrintable("an avatar at " + address))
                << Refusal{false,
                           "setuserinfo",
                           {{"user_name", encoded("陈跑跑")}, {"user_area", encoded("")}, {"portrait_uri", address}},
                           false,
                           noAvatar};
    }
    void whatARealServerRefuses()
    {
        QFETCH(Refusal, refusal);
        TestHarness h;
        WireClient fan(h), star(h);
        QVERIFY(fan.loginAsFan());
        QVERIFY(star.loginAsStar());
        // Objects of both users, so an answer names real objects of the wrong owner.
        const QString fanClip = fan.upload("fan-clip.mp4", WireClient::clip(), "video");
        const QString fanCover = fan.upload("fan-cover.jpg", WireClient::picture(), "image");
        const QString starCover = star.upload("star-cover.jpg", WireClient::picture(), "image");
        QVERIFY(!fanClip.isEmpty() && !fanCover.isEmpty() && !starCover.isEmpty());
        QVariantMap info = refusal.info;
        if (refusal.command == "uploadanswervideo") {
            const QString clip = info.value("video_uri").toString();
            info.insert({{"video_uri", clip.isEmpty() ? fanClip : h.server().url("/media/" + clip)},
                         {"cover_uri", refusal.byStar ? starCover : fanCover},
                         {"duration_second", "3"}});
        }
        if (refusal.command == "uploadvideo")
            for (const auto& [key, value] :
                 std::initializer_list<std::pair<const char*, QVariant>>{{"video_uri", fanClip},
                                                                         {"cover_uri", fanCover},
                                                                         {"duration_second", "3"},
                                                                         {"video_note", encoded("练习")}})
                if (!info.contains(key))
                    info.insert(key, value);
        // Of the server's own objects, the avatar names one that is not an avatar the fan uploaded.
        if (info.value("portrait_uri") == QLatin1String("fan-cover.jpg"))
            info.insert("portrait_uri", fanCover);
        const QVariant works = WireClient::data(fan.send("getuserinfo")).value("achievement_video_count");
        WireClient& user = refusal.byStar ? star : fan;
        if (!refusal.token.isEmpty())
            user.setToken(refusal.token);
        const QVariantMap reply = user.send(refusal.command, info, refusal.timed);
        QCOMPARE(WireClient::status(reply), QString("1"));
        QCOMPARE(WireClient::errtext(reply), refusal.errtext);
        WireClient& signedIn = refusal.byStar ? star : fan;
        if (!refusal.token.isEmpty())
            QVERIFY(signedIn.loginAsFan());
        // No video was published, the fan's name and picture are as they were.
        const QVariantMap me = WireClient::data(fan.send("getuserinfo"));
        QCOMPARE(me.value("achievement_video_count"), works);
        QCOMPARE(me.value("portrait_uri").toString(), h.server().url("/media/avatar-10001.png"));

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

    void oneUploadMakesOneVideo()
    {
        TestHarness h;
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        const qint64 works =
            WireClient::data(fan.send("getuserinfo")).value("achievement_video_count").toString().toLongLong();
        const QVariantMap info{{"video_uri", fan.upload("one-clip.mp4", WireClient::clip(), "video")},
                               {"cover_uri", fan.upload("one-cover.jpg", WireClient::picture(), "image")},
                               {"duration_second", "3"},
                               {"video_note", encoded("一次")}};
        QCOMPARE(WireClient::status(fan.send("uploadvideo", info)), QString("0"));
        const QVariantMap again = fan.send("uploadvideo", info);
        QCOMPARE(WireClient::status(again), QString("1"));
        QCOMPARE(WireClient::errtext(again), QString("该视频已发布"));
        QCOMPARE(WireClient::data(fan.send("getuserinfo")).value("achievement_video_count").toString().toLongLong(),
                 works + 1);
    }

    void aGuessedTokenNamesNobody()
    {
        TestHarness h;
        const QVariantMap made = h.server().data().addUser({{"mobile_number", "13600136000"}});
        const QString token = h.server().data().openSession(made.value("user_id").toString()).session;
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

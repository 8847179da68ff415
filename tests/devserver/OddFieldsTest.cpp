/*
 * Sends malformed or out-of-range requests to the development server as a logged-in fan, and
 * checks that each one is refused with the expected text and leaves video 30001 as it was. The
 * small builders at the top make request bodies that are valid except for the values passed in.
 * The data function pairs those bodies with a command and an error text, and the test slot runs
 * once for each row. A snapshot of the video's counts, taken before and after the request, shows
 * whether anything leaked through.
 */
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"

#include <QTest>

// Counts, ids, prices and paging arrive as texts from anyone: a value of the wrong type or out
// of range is refused with the status and the Chinese reason, and changes nothing.
namespace {
const QString oddBadParameters = QStringLiteral("参数错误");

// Takes QVariant rather than text so that a row can send a real JSON number or list where the
// server expects a string.
QVariantMap commentPage(const QVariant& size, const QVariant& index)
{
    return {{"root_id", "30001"}, {"page_size", size}, {"page_index", index}};
}

QVariantMap plays(const QVariant& videoId, const QVariant& count)
{
    return {{"video_statistic", QVariantList{QVariantMap{{"video_id", videoId}, {"play_count", count}}}}};
}

// The text travels as base64 of its UTF-8 bytes, so the default "好" is sent as "5aW9". The root
// stays video 30001 whatever is commented on.
QVariantMap oddComment(const QVariant& type, const QVariant& commentedId, const QString& text = QStringLiteral("好"))
{
    return {{"commented_id", commentedId},
            {"commented_type", type},
            {"root_id", "30001"},
            {"root_type", "2"},
            {"comment_text", text.toUtf8().toBase64()}};
}

QVariantMap gift(const QVariant& giftId, const QVariant& videoId)
{
    return {{"gift_id", giftId}, {"video_id", videoId}, {"user_id", "10002"}};
}

// What the odd values could have changed: video 30001's counts and comments.
QString stateOf(WireClient& user)
{
    // The counts are read back over the wire and joined in a fixed order,
    // plays/likes/gifts/comments, so 12 plays, 3 likes, no gifts and 4 comments give "12/3/0/4"
    // and one string comparison covers all four.
    const QVariantMap video = WireClient::data(user.send("getvideoinfo", {{"video_id", "30001"}}));
    const QVariantMap comments = WireClient::data(
        user.send("getusercommentinfo", {{"root_id", "30001"}, {"page_size", "20"}, {"page_index", "0"}}));
    return QStringList{video.value("play_total").toString(), video.value("praise_count").toString(),
                       video.value("gift_count").toString(), comments.value("comment_count").toString()}
        .join('/');
}
}

class OddFieldsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds this by its name, the slot's name plus "_data". The column names and types
    // must match the QFETCH calls in the slot.
    void oddValuesAreRefusedAndChangeNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QVariantMap>("info");
        QTest::addColumn<QString>("errtext");
        // Each row spoils one of the two paging values and keeps the other at a good "20" or "0",
        // so a refusal can only come from the spoiled one.
        for (const auto& [name, size, index] :
             QList<std::tuple<const char*, QVariant, QVariant>>{{"page size abc", "abc", "0"},
                                                                {"page size 0", "0", "0"},
                                                                {"page size 101", "101", "0"},
                                                                {"page size -5", "-5", "0"},
                                                                {"page size with a space", " 20", "0"},
                                                                {"page size as a JSON number", 20, "0"},
                                                                {"page size 1e3", "1e3", "0"},
                                                                {"page index -1", "20", "-1"},
                                                                {"page index past 32 bits", "20", "99999999999"},
                                                                {"page index +1", "20", "+1"},
                                                                {"page index a list", "20", QVariantList{"1"}}})
            QTest::newRow(name) << "getusercommentinfo" << commentPage(size, index) << oddBadParameters;
        QTest::newRow("plays abc") << "addvideoplaycount" << plays("30001", "abc") << oddBadParameters;
        QTest::newRow("plays -5") << "addvideoplaycount" << plays("30001", "-5") << oddBadParameters;
        QTest::newRow("plays 0") << "addvideoplaycount" << plays("30001", "0") << oddBadParameters;
        // This count still fits in a signed 32-bit integer (at most 2147483647), so the refusal
        // has to come from a limit on the count, not from a failed conversion.
        QTest::newRow("plays beyond a report")
            << "addvideoplaycount" << plays("30001", "2000000000") << oddBadParameters;
        QTest::newRow("plays of a made-up video") << "addvideoplaycount" << plays("77777", "1") << oddBadParameters;
        QTest::newRow("plays of no list")
            << "addvideoplaycount" << QVariantMap{{"video_statistic", "30001"}} << oddBadParameters;
        // The good row comes first: a server that applied rows as it read them would add one play
        // before meeting "x", and the snapshot would differ.
        QTest::newRow("a good row beside a bad one")
            << "addvideoplaycount"
            << QVariantMap{{"video_statistic",
                            QVariantList{QVariantMap{{"video_id", "30001"}, {"play_count", "1"}},
                                         QVariantMap{{"video_id", "30001"}, {"play_count", "x"}}}}}
            << oddBadParameters;
        QTest::newRow("a comment of type 7") << "docomment" << oddComment("7", "30001") << oddBadParameters;
        QTest::newRow("a reply to a made-up comment") << "docomment" << oddComment("3", "987654") << oddBadParameters;
        // The limit has to be counted on the decoded text: 500 and 501 ASCII letters both encode
        // to 668 base64 characters.
        QTest::newRow("a comment of 501 characters")
            << "docomment" << oddComment("2", "30001", QString(501, QChar(u'a')))
            << QStringLiteral("评论内容长度不能超过500");
        QTest::newRow("a made-up gift") << "sendgift" << gift("999", "30001") << QStringLiteral("礼物不存在");
        QTest::newRow("a withdrawn gift") << "sendgift" << gift("7", "30001") << QStringLiteral("礼物不存在");
        // Gift 1 is paired with an unknown video so that the error names the video; the two rows
        // above pair a bad gift with a real video.
        QTest::newRow("a gift to a made-up video") << "sendgift" << gift("1", "77777") << QStringLiteral("视频不存在");
        QTest::newRow("a like of a made-up video")
            << "praisevideodo" << QVariantMap{{"video_id", "77777"}, {"action_mark", "true"}} << oddBadParameters;
        QTest::newRow("a like marked maybe")
            << "praisevideodo" << QVariantMap{{"video_id", "30001"}, {"action_mark", "maybe"}} << oddBadParameters;
    }
    void oddValuesAreRefusedAndChangeNothing()
    {
        QFETCH(QString, command);
        QFETCH(QVariantMap, info);
        QFETCH(QString, errtext);
        // A new harness for each row keeps one row's effects out of the next.
        TestHarness h;
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        // Taken after the login, so that only the request under test lies between the two
        // snapshots.
        const QString before = stateOf(fan);
        const QVariantMap reply = fan.send(command, info);
        QVERIFY(WireClient::status(reply) != QLatin1String("0"));
        QCOMPARE(WireClient::errtext(reply), errtext);
        QCOMPARE(stateOf(fan), before);
    }
};

LUMEKO_TEST(OddFieldsTest)
#include "OddFieldsTest.moc"

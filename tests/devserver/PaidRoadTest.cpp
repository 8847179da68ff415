#include "tests/devserver/WireClient.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/SampleData.h"

#include <QTest>

// The paid road through the wire, three users on one server: a fan asks the star, the star
// answers with a clip of their own, the fan is told, an onlooker pays once to watch, and the
// money moves as each of them reads it.
namespace {
const QVariantMap firstPage{{"page_size", "20"}, {"page_index", "0"}};

QString balance(WireClient& user, const char* which)
{
    return WireClient::data(user.send("usermoneybalance")).value(which).toString();
}
}

class PaidRoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aQuestionIsAskedAnsweredAndWatchedForMoney()
    {
        TestHarness h;
        h.server().data().addUser({{"mobile_number", "13700137000"},
                                   {"password_digest", SampleData::passwordDigest("look123")},
                                   {"user_name", "围观者"}});
        WireClient fan(h), star(h), onlooker(h);
        QVERIFY(fan.loginAsFan());
        QVERIFY(star.loginAsStar());
        QVERIFY(onlooker.login("13700137000", "look123"));

        const QVariantMap asked = fan.send("submitquestiontovip",
                                           {{"answer_user", star.userId()},
                                            {"question_content", QString("怎样配速跑完全马？").toUtf8().toBase64()},
                                            {"question_private", "0"},
                                            {"question_price", "500"}},
                                           true);
        QCOMPARE(WireClient::status(asked), QString("0"));
        const QVariantMap mine = WireClient::rows(fan.send("getquestiontovip", firstPage)).constFirst().toMap();
        const QString questionId = mine.value("question_id").toString();
        QCOMPARE(mine.value("question_text").toString(), QString("怎样配速跑完全马？"));
        QCOMPARE(mine.value("question_state").toString(), QString("0"));
        const QVariantMap toStar = WireClient::rows(star.send("getquestionfromuser", firstPage)).constFirst().toMap();
        QCOMPARE(toStar.value("question_id").toString(), questionId);
        QCOMPARE(toStar.value("user_id").toString(), fan.userId());
        QCOMPARE(star.notices("pmsgvipreceivequestion").constFirst().toMap().value("question_id").toString(),
                 questionId);

        const QString clip = star.upload("answer-" + questionId + ".mp4", "the answer clip", "video");
        const QString cover = star.upload("answer-" + questionId + ".jpg", "the cover", "image");
        QVERIFY(!clip.isEmpty() && !cover.isEmpty());
        const QVariantMap answered = star.send(
            "uploadanswervideo",
            {{"question_id", questionId}, {"video_uri", clip}, {"cover_uri", cover}, {"duration_second", "3"}}, true);
        QCOMPARE(WireClient::status(answered), QString("0"));
        QCOMPARE(fan.notices("pmsgvipanswervip").constFirst().toMap().value("question_id").toString(), questionId);

        // The asker watches their own answer for nothing.
        const QVariantMap own = WireClient::data(fan.send("getquestioninfo", {{"question_id", questionId}}));
        QCOMPARE(own.value("observe_state").toString(), QString("1"));
        QCOMPARE(own.value("video_uri").toString(), clip);
        QCOMPARE(WireClient::fetch(h, clip).body, QByteArray("the answer clip"));
        QCOMPARE(WireClient::status(
                     fan.send("onlookanswer", {{"question_id", questionId}, {"onlook_price", "100"}}, true)),
                 QString("1"));

        const QVariantMap seen = WireClient::data(onlooker.send("getquestioninfo", {{"question_id", questionId}}));
        QCOMPARE(seen.value("observe_state").toString(), QString("0"));
        const QVariantMap paid =
            onlooker.send("onlookanswer", {{"question_id", questionId}, {"onlook_price", "100"}}, true);
        QCOMPARE(WireClient::status(paid), QString("0"));
        QCOMPARE(WireClient::errtext(
                     onlooker.send("onlookanswer", {{"question_id", questionId}, {"onlook_price", "100"}}, true)),
                 QString("您已围观过该回答"));
        QCOMPARE(
            WireClient::data(onlooker.send("getquestioninfo", {{"question_id", questionId}})).value("observe_state"),
            QVariant("1"));
        QCOMPARE(WireClient::rows(onlooker.send("getquestionbywatched", firstPage))
                     .constFirst()
                     .toMap()
                     .value("question_id"),
                 QVariant(questionId));

        // An order settles once and only for whoever placed it.
        const QVariantMap order{{"order_id", WireClient::data(paid).value("order_id")}, {"payment_flag", "2"}};
        QCOMPARE(WireClient::data(onlooker.send("confirmpayment", order)).value("pay_state").toString(), QString("1"));
        QCOMPARE(WireClient::data(onlooker.send("confirmpayment", order)).value("pay_state").toString(), QString("1"));
        QCOMPARE(WireClient::errtext(fan.send("confirmpayment", order)), QString("订单不存在"));

        QCOMPARE(balance(onlooker, "expense_total"), QString("100"));
        QCOMPARE(balance(fan, "expense_total"), QString("1100"));
        QCOMPARE(balance(star, "income_total"), QString::number(12345 + 500 + 100));
    }
};

LUMEKO_TEST(PaidRoadTest)
#include "PaidRoadTest.moc"

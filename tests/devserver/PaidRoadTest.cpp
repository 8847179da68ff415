#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleData.h"

#include <QTest>

// The paid road through the wire, three users on one server: a fan asks the star, the star
// answers with a clip of their own, the fan is told, an onlooker pays once to watch, and the
// money moves as each of them reads it.
namespace {
const QVariantMap firstPage{{"page_size", "20"}, {"page_index", "0"}};

const QString onlookerMobile = QStringLiteral("13700137000");

QString balance(WireClient& user, const char* which)
{
    return WireClient::data(user.send("usermoneybalance")).value(which).toString();
}

// The sample world's fan and star and a new onlooker on one server, each signed in over the wire.
struct ThreeUsers {
    TestHarness h;
    WireClient fan{h};
    WireClient star{h};
    WireClient onlooker{h};

    bool signIn()
    {
        h.server().data().addUser({{"mobile_number", onlookerMobile},
                                   {"password_digest", SampleData::passwordDigest("look123")},
                                   {"user_name", "围观者"}});
        return fan.loginAsFan() && star.loginAsStar() && onlooker.login(onlookerMobile, "look123");
    }
};

QVariantMap ask(WireClient& fan, const WireClient& star)
{
    return fan.send("submitquestiontovip",
                    {{"answer_user", star.userId()},
                     {"question_content", QString("怎样配速跑完全马？").toUtf8().toBase64()},
                     {"question_private", "0"},
                     {"question_price", "500"}},
                    true);
}

// The star answers with a clip and a cover of their own; the clip's address, "" when refused.
QString answer(WireClient& star, const QString& questionId)
{
    const QString clip = star.upload("answer-" + questionId + ".mp4", WireClient::clip(), "video");
    const QString cover = star.upload("answer-" + questionId + ".jpg", WireClient::picture(), "image");
    const QVariantMap answered =
        star.send("uploadanswervideo",
                  {{"question_id", questionId}, {"video_uri", clip}, {"cover_uri", cover}, {"duration_second", "3"}},
                  true);
    return !cover.isEmpty() && WireClient::status(answered) == QLatin1String("0") ? clip : QString();
}

QVariantMap onlook(WireClient& viewer, const QString& questionId)
{
    return viewer.send("onlookanswer", {{"question_id", questionId}, {"onlook_price", "100"}}, true);
}

// The whole star ranking, page by page, in its order.
QList<QVariantMap> ranking(WireClient& user)
{
    QList<QVariantMap> rows;
    for (int page = 0;; ++page) {
        const QVariantList got =
            WireClient::rows(user.send("topquestionvip", {{"page_size", "20"}, {"page_index", QString::number(page)}}));
        if (got.isEmpty())
            return rows;
        for (const QVariant& row : got)
            rows.append(row.toMap());
    }
}

QVariantMap rankedRow(WireClient& user, const QString& starId)
{
    for (const QVariantMap& row : ranking(user))
        if (row.value("user_id") == starId)
            return row;
    return {};
}

QVariantMap page(WireClient& user, const QString& userId)
{
    return WireClient::data(user.send("getuserinfo", {{"user_id", userId}}));
}

QVariantMap detail(WireClient& user, const QString& questionId)
{
    return WireClient::data(user.send("getquestioninfo", {{"question_id", questionId}}));
}

qint64 figure(const QVariantMap& record, const char* key)
{
    bool number = false;
    const qint64 value = record.value(key).toString().toLongLong(&number);
    return number ? value : -1;
}
}

class PaidRoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aQuestionIsAskedAnsweredAndWatchedForMoney()
    {
        ThreeUsers users;
        QVERIFY(users.signIn());
        auto& [h, fan, star, onlooker] = users;

        QCOMPARE(WireClient::status(ask(fan, star)), QString("0"));
        const QVariantMap mine = WireClient::rows(fan.send("getquestiontovip", firstPage)).constFirst().toMap();
        const QString questionId = mine.value("question_id").toString();
        QCOMPARE(mine.value("question_text").toString(), QString("怎样配速跑完全马？"));
        QCOMPARE(mine.value("question_state").toString(), QString("0"));
        const QVariantMap toStar = WireClient::rows(star.send("getquestionfromuser", firstPage)).constFirst().toMap();
        QCOMPARE(toStar.value("question_id").toString(), questionId);
        QCOMPARE(toStar.value("user_id").toString(), fan.userId());
        QCOMPARE(star.notices("pmsgvipreceivequestion").constFirst().toMap().value("question_id").toString(),
                 questionId);

        const QString clip = answer(star, questionId);
        QVERIFY(!clip.isEmpty());
        // The fan answers no questions: the answer comes in the kind a plain asker counts.
        QCOMPARE(fan.notices("pmsgvipansweruser").value(0).toMap().value("question_id").toString(), questionId);

        // The asker watches their own answer for nothing.
        const QVariantMap own = detail(fan, questionId);
        QCOMPARE(own.value("observe_state").toString(), QString("1"));
        QCOMPARE(own.value("video_uri").toString(), clip);
        QCOMPARE(WireClient::fetch(h, clip).body, WireClient::clip());
        QCOMPARE(WireClient::status(onlook(fan, questionId)), QString("1"));

        const QVariantMap seen = detail(onlooker, questionId);
        QCOMPARE(seen.value("observe_state").toString(), QString("0"));
        const QVariantMap paid = onlook(onlooker, questionId);
        QCOMPARE(WireClient::status(paid), QString("0"));
        // Money moves, so the order's reply and the detail's switch the paid badges off.
        QCOMPARE(paid.value("base").toMap().value("pay_switch"), QVariant("false"));
        QCOMPARE(
            onlooker.send("getquestioninfo", {{"question_id", questionId}}).value("base").toMap().value("pay_switch"),
            QVariant("false"));
        QCOMPARE(WireClient::errtext(onlook(onlooker, questionId)), QString("您已围观过该回答"));
        QCOMPARE(detail(onlooker, questionId).value("observe_state"), QVariant("1"));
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

    // The ranking, the star's page and the question detail all read the star's figures from
    // what the server kept, so they agree before and after an answer and a paid watch.
    void theRankingThePageAndTheDetailCountTheSameAnswers()
    {
        ThreeUsers users;
        QVERIFY(users.signIn());
        auto& [h, fan, star, onlooker] = users;

        // Every star ranked, those yet to answer too: most answers first, and their pages give the
        // same figures.
        const QList<QVariantMap> everyone = ranking(fan);
        QVERIFY(everyone.size() > 20);
        for (qsizetype i = 0; i < everyone.size(); ++i) {
            const QVariantMap& row = everyone[i];
            const QString who = row.value("user_id").toString();
            QVERIFY2(figure(row, "answer_total") >= 0, qPrintable(who));
            if (i > 0)
                QVERIFY2(figure(row, "answer_total") <= figure(everyone[i - 1], "answer_total"), qPrintable(who));
            const QVariantMap own = page(fan, who);
            QCOMPARE(own.value("answer_total"), row.value("answer_total"));
            QCOMPARE(own.value("play_total"), row.value("play_total"));
            QCOMPARE(own.value("user_name"), row.value("user_name"));
        }

        const QVariantMap before = rankedRow(fan, star.userId());
        QVERIFY(figure(before, "answer_total") > 0);
        QCOMPARE(WireClient::status(ask(fan, star)), QString("0"));
        const QString questionId = WireClient::rows(fan.send("getquestiontovip", firstPage))
                                       .constFirst()
                                       .toMap()
                                       .value("question_id")
                                       .toString();
        QVERIFY(!questionId.isEmpty());
        QCOMPARE(figure(rankedRow(fan, star.userId()), "question_total"), figure(before, "question_total") + 1);
        QCOMPARE(figure(rankedRow(fan, star.userId()), "answer_total"), figure(before, "answer_total"));

        QVERIFY(!answer(star, questionId).isEmpty());
        const QVariantMap after = rankedRow(onlooker, star.userId());
        QCOMPARE(figure(after, "answer_total"), figure(before, "answer_total") + 1);
        QCOMPARE(page(onlooker, star.userId()).value("answer_total"), after.value("answer_total"));
        QCOMPARE(detail(onlooker, questionId).value("answer_total"), after.value("answer_total"));
        QCOMPARE(figure(detail(onlooker, questionId), "play_total"), 0);

        // A paid watch is one more onlooker of the answer and of the star.
        QCOMPARE(WireClient::status(onlook(onlooker, questionId)), QString("0"));
        QCOMPARE(figure(detail(fan, questionId), "play_total"), 1);
        const QVariantMap watched = rankedRow(fan, star.userId());
        QCOMPARE(figure(watched, "play_total"), figure(after, "play_total") + 1);
        QCOMPARE(page(fan, star.userId()).value("play_total"), watched.value("play_total"));
    }
};

LUMEKO_TEST(PaidRoadTest)
#include "PaidRoadTest.moc"

#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"

#include <QTest>

// The public question lists through the wire: 新vu holds every public answer, the newest first,
// 精选榜 a chosen set, the most watched first; a public answer goes to the top of 新vu and into
// the following feed of the star's fans.
namespace {
QVariantMap pageOf20(int index)
{
    return {{"page_size", "20"}, {"page_index", QString::number(index)}};
}

QList<QVariantMap> headRows(WireClient& user, const QString& command)
{
    QList<QVariantMap> rows;
    for (const QVariant& row : WireClient::rows(user.send(command, pageOf20(0))))
        rows.append(row.toMap());
    return rows;
}

QStringList questionIds(const QList<QVariantMap>& rows)
{
    QStringList found;
    for (const QVariantMap& row : rows)
        found.append(row.value("question_id").toString());
    return found;
}
}

class QuestionListsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theNewestAnswersAndTheChosenOnesAreTwoLists()
    {
        TestHarness h;
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        const QList<QVariantMap> fresh = headRows(fan, "topquestionnew");
        const QList<QVariantMap> chosen = headRows(fan, "topquestionrecommend");
        QCOMPARE(fresh.size(), 20);
        QCOMPARE(chosen.size(), 20);
        QVERIFY2(questionIds(fresh) != questionIds(chosen), "新vu and 精选榜 list the same questions");
        for (int i = 0; i < fresh.size(); ++i) {
            QCOMPARE(fresh[i].value("question_private").toString(), QString("0"));
            if (i > 0) {
                QVERIFY(fresh[i - 1].value("video_time").toString() >= fresh[i].value("video_time").toString());
                QVERIFY(chosen[i - 1].value("play_total").toLongLong() >= chosen[i].value("play_total").toLongLong());
            }
        }
    }

    void aFreshPublicAnswerTopsNewVuAndReachesTheStarsFans()
    {
        TestHarness h;
        WireClient fan(h), star(h);
        QVERIFY(fan.loginAsFan() && star.loginAsStar());
        QCOMPARE(WireClient::status(fan.send("attentiondo", {{"user_id", star.userId()}, {"action_mark", "true"}})),
                 QString("0"));
        const QString question = fan.askAnswered(star, "雨天能跑间歇吗？");
        QVERIFY(!question.isEmpty());
        QCOMPARE(questionIds(headRows(fan, "topquestionnew")).value(0), question);
        QVERIFY(!questionIds(headRows(fan, "topquestionrecommend")).contains(question));
        QStringList feed;
        for (int index = 0; index < 10; ++index) {
            const QVariantList items = WireClient::rows(fan.send("homepageattention", pageOf20(index)));
            for (const QVariant& item : items)
                if (item.toMap().value("element_type") == QLatin1String("3"))
                    feed.append(item.toMap().value("question_id").toString());
            if (items.size() < 20)
                break;
        }
        QVERIFY2(feed.contains(question), qPrintable(feed.join(' ')));
        // A private answer stays out of the public list.
        QVERIFY(!fan.askAnswered(star, "私下问一句", true).isEmpty());
        QCOMPARE(questionIds(headRows(fan, "topquestionnew")).value(0), question);
    }
};

LUMEKO_TEST(QuestionListsTest)
#include "QuestionListsTest.moc"

#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <functional>

// The people lists read the one table of people and each follows its own rule over the figures
// the person pages show: the star lists (明星榜, 人物榜, 明星达人) name every star, most answers
// first, then most onlookers, then most fans; the hot ranking everyone by heat; the suggested
// people everyone else by fans; ties by id. Search finds whoever a list shows.
namespace {
QVariantMap listPage(int index, QVariantMap more = {})
{
    more.insert({{"page_size", "100"}, {"page_index", QString::number(index)}});
    return more;
}

QList<QVariantMap> allRowsOf(WireClient& user, const QString& command, const QVariantMap& more = {})
{
    QList<QVariantMap> rows;
    for (int index = 0; index < 50; ++index) {
        const QVariantList got = WireClient::rows(user.send(command, listPage(index, more)));
        for (const QVariant& row : got)
            rows.append(row.toMap());
        if (got.size() < 100)
            break;
    }
    return rows;
}

QStringList idsOf(const QList<QVariantMap>& rows, const QString& key = QStringLiteral("user_id"))
{
    QStringList ids;
    for (const QVariantMap& row : rows)
        ids.append(row.value(key).toString());
    return ids;
}

QString asBase64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

qint64 pageFigure(const QVariantMap& page, const QString& key)
{
    return page.value(key).toString().toLongLong();
}

// The figures a rule reads, from each person's own page, larger first; the id breaks ties.
using Key = std::function<QList<qint64>(const QVariantMap& page)>;

QList<qint64> starKey(const QVariantMap& p)
{
    return {pageFigure(p, "answer_total"), pageFigure(p, "play_total"), pageFigure(p, "fans_count")};
}

QList<qint64> heatKey(const QVariantMap& p)
{
    return {pageFigure(p, "fans_count") + pageFigure(p, "play_total")};
}

QList<qint64> fansKey(const QVariantMap& p)
{
    return {pageFigure(p, "fans_count")};
}

struct Rule {
    QString command;
    QVariantMap info;
    bool starsOnly;
    bool othersOnly;
    Key key;
};
}
Q_DECLARE_METATYPE(Rule)

class PeopleListsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchFindsEveryoneTheRankingsShow()
    {
        TestHarness h;
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        QMap<QString, QString> shown;  // id -> name
        for (const char* list : {"topvip", "tophot", "topquestionvip"})
            for (const QVariantMap& row : allRowsOf(fan, list))
                shown.insert(row.value("user_id").toString(), row.value("user_name").toString());
        shown.remove(fan.userId());
        QVERIFY(shown.contains("10003"));
        QStringList missed;
        for (auto [id, name] : shown.asKeyValueRange())
            if (!idsOf(allRowsOf(fan, "searchuser", {{"search_keyword", asBase64(name)}})).contains(id))
                missed.append(id + " " + name);
        QCOMPARE(missed, QStringList());
    }

    void eachListFollowsItsRule_data()
    {
        QTest::addColumn<Rule>("rule");
        QTest::newRow("明星榜") << Rule{"topvip", {}, true, false, starKey};
        QTest::newRow("人物榜") << Rule{"topquestionvip", {}, true, false, starKey};
        QTest::newRow("明星达人") << Rule{"hopeattention", {{"hope_type", "2000"}}, true, false, starKey};
        QTest::newRow("啵榜") << Rule{"tophot", {}, false, false, heatKey};
        QTest::newRow("可能感兴趣的人") << Rule{"hopeattention", {{"hope_type", "4000"}}, false, true, fansKey};
    }
    void eachListFollowsItsRule()
    {
        QFETCH(Rule, rule);
        TestHarness h;
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        // Whom the list must hold: every person the hot ranking (everyone) shows, of its kind.
        QStringList expected;
        QHash<QString, QVariantMap> pages;
        for (const QString& id : idsOf(allRowsOf(fan, "tophot"))) {
            const QVariantMap person = WireClient::data(fan.send("getuserinfo", {{"user_id", id}}));
            pages.insert(id, person);
            const bool star = person.value("answer_droit") == QLatin1String("1");
            if ((!rule.starsOnly || star) && (!rule.othersOnly || !star)
                && !(rule.command == "hopeattention" && id == fan.userId()))
                expected.append(id);
        }
        QVERIFY(expected.size() > 10);
        std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
            const QList<qint64> ka = rule.key(pages[a]), kb = rule.key(pages[b]);
            return ka != kb ? kb < ka : a.toLongLong() < b.toLongLong();
        });
        QCOMPARE(idsOf(allRowsOf(fan, rule.command, rule.info)), expected);
    }

    // The star with the most answers heads all three star lists, and they name the same people.
    void theStarListsAgree()
    {
        TestHarness h;
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        const QStringList stars = idsOf(allRowsOf(fan, "topvip"));
        QCOMPARE(idsOf(allRowsOf(fan, "topquestionvip")), stars);
        QCOMPARE(idsOf(allRowsOf(fan, "hopeattention", {{"hope_type", "2000"}})), stars);
        qint64 most = -1;
        QString first;
        for (const QString& id : stars) {
            const qint64 answers =
                pageFigure(WireClient::data(fan.send("getuserinfo", {{"user_id", id}})), "answer_total");
            if (answers > most)
                most = answers, first = id;
        }
        QCOMPARE(stars.value(0), first);
    }

    // The following feed lists the newest first, videos by upload and answers by when given, in a
    // world dated back from whenever it was made.
    void theFollowingFeedListsTheNewestFirst_data()
    {
        QTest::addColumn<QDateTime>("madeAt");
        QTest::newRow("the usual clock") << QDateTime();
        QTest::newRow("years later") << QDateTime(QDate(2031, 7, 1), QTime(6, 0), QTimeZone(8 * 3600));
    }
    void theFollowingFeedListsTheNewestFirst()
    {
        QFETCH(QDateTime, madeAt);
        TestHarness h;
        QTemporaryDir data;
        if (madeAt.isValid()) {
            h.clock().setNow(madeAt);
            QCOMPARE(h.restartServer(data.path()), QString());
        }
        const QDateTime now = h.clock().now();
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        int answers = 0, videosAfterAnAnswer = 0;
        QDateTime before = now;
        for (const QVariantMap& item : allRowsOf(fan, "homepageattention")) {
            const bool answer = item.contains("question_id");
            answers += answer;
            videosAfterAnAnswer += !answer && answers > 0;
            const QString id = item.value(answer ? "question_id" : "video_id").toString();
            QDateTime at = QDateTime::fromString(item.value(answer ? "video_time" : "upload_time").toString(),
                                                 "yyyy-MM-dd HH:mm:ss.0");
            at.setTimeZone(QTimeZone(8 * 3600));
            QVERIFY2(at.isValid() && at <= before && at > now.addDays(-60), qPrintable(id));
            before = at;
        }
        QVERIFY(answers > 0 && videosAfterAnAnswer > 0);
    }
};

LUMEKO_TEST(PeopleListsTest)
#include "PeopleListsTest.moc"

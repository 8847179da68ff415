/*
 * Reads the same number from two replies, a list and a detail page, and demands that they match.
 * everyRow() and rowOf() boil a paged list down to rows, figure() turns a field into a number, and
 * figures() holds named pairs of readings that can be taken again after act() has changed
 * something. World supplies the signed-in users and the ids these work on, so its start() must
 * succeed before anything is read. The sweeping tests collect disagreements as text and print them
 * before failing, so that one run shows them all.
 */
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleData.h"

#include <QSet>
#include <QTest>
#include <algorithm>
#include <functional>

// Every figure a list shows of a person, a video, a question or a topic is the figure its own
// page shows, through the wire as the app reads them; what a user does moves both at once.
namespace {
// Builds the paging fields of a list request. The page size must stay equal to the 100 that
// everyRow() compares with, or it would stop too early or ask for pages past the end.
QVariantMap page(int index, QVariantMap more = {})
{
    // On a shared key the inserted map wins, so a caller's own page_size or page_index is
    // overridden.
    more.insert({{"page_size", "100"}, {"page_index", QString::number(index)}});
    return more;
}

// Every row of a list, page by page until a short one.
QList<QVariantMap> everyRow(WireClient& user, const QString& command, const QVariantMap& more = {})
{
    QList<QVariantMap> rows;
    // Pages count from 0. A list of 250 rows takes three requests (100, 100, 50), and one of
    // exactly 100 takes a second, empty one. The cap of 50 pages, 5000 rows, ends the loop even if
    // the list never runs short.
    for (int index = 0; index < 50; ++index) {
        const QVariantList got = WireClient::rows(user.send(command, page(index, more)));
        for (const QVariant& row : got)
            rows.append(row.toMap());
        if (got.size() < 100)
            break;
    }
    return rows;
}

// Returns the first match, comparing ids as text. With no match the map is empty, and figure()
// reads -1 from it, so a row missing from a list surfaces as a wrong number.
QVariantMap rowOf(const QList<QVariantMap>& rows, const QString& key, const QString& id)
{
    for (const QVariantMap& row : rows)
        if (row.value(key).toString() == id)
            return row;
    return {};
}

// A figure as decimal text; -1 for anything else, so a missing figure never agrees by accident.
qint64 figure(const QVariantMap& record, const QString& key)
{
    bool number = false;
    const qint64 value = record.value(key).toString().toLongLong(&number);
    // Two missing fields both read -1 and would equal each other, which is why same() and the
    // readings taken before an action also require the list's number to be zero or more.
    return number ? value : -1;
}

// The viewer is a parameter because a comparison is only fair when list and page are asked for by
// the same user, as the callers here do.
QVariantMap personPage(WireClient& viewer, const QString& userId)
{
    return WireClient::data(viewer.send("getuserinfo", {{"user_id", userId}}));
}

QVariantMap videoPage(WireClient& viewer, const QString& videoId)
{
    return WireClient::data(viewer.send("getvideoinfo", {{"video_id", videoId}}));
}

// Used by both figures() and act(). It has to be among the star's works, since its likes are
// looked up in that user's userachievement list.
const QString video = QStringLiteral("30001");
const QString onlookerMobile = QStringLiteral("13700137000");

// The fan, the star and a new onlooker, with the person the fan follows next and the answer the
// onlooker pays to watch.
struct World {
    // Declared first because the three clients are built from it; members are destroyed in
    // reverse, so it also outlives them.
    TestHarness h;
    WireClient fan{h};
    WireClient star{h};
    WireClient onlooker{h};
    QString followed;
    QString watched;

    // Signs everyone in and picks the two ids. It returns a bool because QVERIFY leaves only the
    // function it stands in; the test itself must check the result.
    bool start()
    {
        // The account has to exist before the login below, and the digest is made from the same
        // password that login uses.
        h.server().data().addUser({{"mobile_number", onlookerMobile},
                                   {"password_digest", SampleData::passwordDigest("look123")},
                                   {"user_name", "围观者"}});
        if (!fan.loginAsFan() || !star.loginAsStar() || !onlooker.login(onlookerMobile, "look123"))
            return false;
        // Takes the first person the fan does not follow yet, since following someone already
        // followed would add nothing. The star is left out because fans are part of heat:
        // following the star would move "heat of the star", which the follow row expects to stay
        // still.
        for (const QVariantMap& row : everyRow(fan, "tophot"))
            if (row.value("attention_state") == QLatin1String("false") && row.value("user_id") != fan.userId()
                && row.value("user_id") != star.userId()) {
                followed = row.value("user_id").toString();
                break;
            }
        // The answer must be the star's, as a paid watch is expected to raise the star's onlookers
        // as well as the answer's own.
        for (const QVariantMap& row : everyRow(onlooker, "topquestionrecommend"))
            if (row.value("answer_user_id") == star.userId() && row.value("question_private") == QLatin1String("0")) {
                watched = row.value("question_id").toString();
                break;
            }
        return !followed.isEmpty() && !watched.isEmpty();
    }
};

// A figure as a list shows it beside the same figure on its page.
struct Reading {
    // The two defaults differ, so a Reading that was never filled in cannot pass as agreement.
    qint64 list = -1;
    qint64 page = -2;
};
using Figure = std::function<Reading(World&)>;

// Each entry pairs a name with a function that asks the server anew on every call, which lets a
// test read before and after an action. The names are also the keys of the moved column, so
// renaming one here means renaming it there. The table is static but keeps no World: that is
// passed in, so nothing carries over between tests.
const QList<QPair<QString, Figure>>& figures()
{
    static const QList<QPair<QString, Figure>> all{
        {"likes of the video",
         [](World& w) {
             const QVariantMap row =
                 rowOf(everyRow(w.fan, "userachievement", {{"user_id", w.star.userId()}}), "video_id", video);
             return Reading{figure(row, "praise_count"), figure(videoPage(w.fan, video), "praise_count")};
         }},
        {"gifts of the video",
         [](World& w) {
             // Here the list side is a number of rows, not a field: three gifts listed must meet a
             // gift_count of 3. Several entries below work in the same way.
             return Reading{everyRow(w.fan, "giftreceivedbyvideo", {{"video_id", video}}).size(),
                            figure(videoPage(w.fan, video), "gift_count")};
         }},
        {"likes the fan gave",
         [](World& w) {
             return Reading{everyRow(w.fan, "praisesent").size(),
                            figure(personPage(w.fan, w.fan.userId()), "praise_sent_count")};
         }},
        {"gifts the star received",
         [](World& w) {
             return Reading{everyRow(w.star, "giftreceived").size(),
                            figure(personPage(w.star, w.star.userId()), "gift_received_count")};
         }},
        {"fans in the ranking",
         [](World& w) {
             return Reading{figure(rowOf(everyRow(w.fan, "tophot"), "user_id", w.followed), "fans_count"),
                            figure(personPage(w.fan, w.followed), "fans_count")};
         }},
        {"fans listed",
         [](World& w) {
             return Reading{everyRow(w.fan, "userfans", {{"user_id", w.followed}}).size(),
                            figure(personPage(w.fan, w.followed), "fans_count")};
         }},
        {"people the fan follows",
         [](World& w) {
             return Reading{everyRow(w.fan, "userattention", {{"user_id", w.fan.userId()}}).size(),
                            figure(personPage(w.fan, w.fan.userId()), "attention_count")};
         }},
        {"answers of the star",
         [](World& w) {
             return Reading{figure(rowOf(everyRow(w.fan, "topquestionvip"), "user_id", w.star.userId()),
                                   "answer_total"),
                            figure(personPage(w.fan, w.star.userId()), "answer_total")};
         }},
        {"onlookers of the star",
         [](World& w) {
             return Reading{figure(rowOf(everyRow(w.fan, "topquestionvip"), "user_id", w.star.userId()), "play_total"),
                            figure(personPage(w.fan, w.star.userId()), "play_total")};
         }},
        {"heat of the star",
         [](World& w) {
             // The page side of heat is a sum of two of its fields: 12 fans and 30 onlookers must
             // meet a hot_count of 42.
             const QVariantMap page = personPage(w.fan, w.star.userId());
             return Reading{figure(rowOf(everyRow(w.fan, "tophot"), "user_id", w.star.userId()), "hot_count"),
                            figure(page, "fans_count") + figure(page, "play_total")};
         }},
        {"onlookers of the answer",
         [](World& w) {
             return Reading{figure(rowOf(everyRow(w.fan, "topquestionrecommend"), "question_id", w.watched),
                                   "play_total"),
                            figure(WireClient::data(w.fan.send("getquestioninfo", {{"question_id", w.watched}})),
                                   "play_total")};
         }},
    };
    return all;
}

// Performs one action through the wire and tells whether it was accepted. A name that matches none
// of the branches falls through to the question and answer at the end, so a new action needs its
// own branch.
bool act(World& w, const QString& action)
{
    const auto ok = [](const QVariantMap& reply) { return WireClient::status(reply) == QLatin1String("0"); };
    if (action == "like")
        return ok(w.fan.send("praisevideodo", {{"video_id", video}, {"action_mark", "true"}}));
    // One gift names both a video and its receiver, which is why it is expected to move the
    // video's gifts and the star's.
    if (action == "gift")
        return ok(w.fan.send("sendgift", {{"gift_id", "1"}, {"video_id", video}, {"user_id", w.star.userId()}}));
    if (action == "follow")
        return ok(w.fan.send("attentiondo", {{"user_id", w.followed}, {"action_mark", "true"}}));
    if (action == "paid watch")
        return ok(w.onlooker.send("onlookanswer", {{"question_id", w.watched}, {"onlook_price", "100"}}, true));
    // An answer: the fan asks, the star answers with a clip of their own.
    return !w.fan.askAnswered(w.star, "怎样配速跑完全马？").isEmpty();
}
}

// Three tests sweep what the server lists at the start, and a data-driven one acts and reads
// again. Each run builds its own World, so an action in one is not seen by another.
class FiguresAgreeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Walks the rankings and the topics as the fan and holds each row against a page fetched for
    // that row's id. Disagreements go to faults, and only the last line fails the test for them.
    void everyRankedPersonAndTopicShowsItsPagesFigures()
    {
        World w;
        QVERIFY(w.start());
        QStringList faults;
        // A negative list figure is a fault even when the page agrees, because that is how a field
        // missing on both sides looks.
        const auto same = [&](const QString& what, qint64 list, qint64 page) {
            if (list != page || list < 0)
                faults.append(QString("%1: the list says %2, the page %3").arg(what).arg(list).arg(page));
        };
        for (const char* ranking : {"topvip", "tophot"})
            for (const QVariantMap& row : everyRow(w.fan, ranking)) {
                const QString id = row.value("user_id").toString();
                const QVariantMap person = personPage(w.fan, id);
                const QString where = QString("%1 %2 ").arg(ranking, id);
                same(where + "fans", figure(row, "fans_count"), figure(person, "fans_count"));
                // The two replies name this figure differently: play_count in these rankings,
                // play_total on the page and in topquestionvip.
                same(where + "onlookers", figure(row, "play_count"), figure(person, "play_total"));
                same(where + "heat", figure(row, "hot_count"),
                     figure(person, "fans_count") + figure(person, "play_total"));
            }
        for (const QVariantMap& row : everyRow(w.fan, "topquestionvip")) {
            const QVariantMap person = personPage(w.fan, row.value("user_id").toString());
            const QString where = "topquestionvip " + row.value("user_id").toString() + " ";
            same(where + "answers", figure(row, "answer_total"), figure(person, "answer_total"));
            same(where + "onlookers", figure(row, "play_total"), figure(person, "play_total"));
        }
        QHash<QString, qint64> works;
        const QList<QVariantMap> topics = everyRow(w.fan, "getactivityinfo");
        // Without a minimum, an empty topic list would skip the loop and pass with nothing
        // compared.
        QVERIFY(topics.size() > 3);
        for (const QVariantMap& row : topics) {
            const QString id = row.value("activity_id").toString();
            // The totals stand in the reply's data beside the rows, so one page is enough for
            // them; the rows are gathered separately below.
            const QVariantMap header =
                WireClient::data(w.fan.send("getactivitydetail", page(0, {{"activity_id", id}})));
            const QList<QVariantMap> listed = everyRow(w.fan, "getactivitydetail", {{"activity_id", id}});
            // A set, because a player counts once however many works they have: three works by two
            // people give 3 works and 2 players.
            QSet<QString> players;
            for (const QVariantMap& video : listed)
                players.insert(video.value("user_id").toString());
            const QString where = "topic " + id + " ";
            same(where + "works", figure(row, "video_count"), figure(header, "activity_video_count"));
            same(where + "works listed", listed.size(), figure(header, "activity_video_count"));
            same(where + "players", figure(row, "player_count"), figure(header, "activity_player_count"));
            same(where + "players listed", players.size(), figure(header, "activity_player_count"));
            // Kept for the hot feed below. A tile whose topic is not in this table is compared
            // with -3 and so always becomes a fault.
            works.insert(id, listed.size());
        }
        // The hot feed's topic tiles count the same works.
        for (const QVariantMap& item : everyRow(w.fan, "homepagehot"))
            if (item.value("element_type") == QLatin1String("2"))
                same("hot tile of topic " + item.value("activity_id").toString(), figure(item, "video_count"),
                     works.value(item.value("activity_id").toString(), -3));
        for (const QString& fault : std::as_const(faults))
            qWarning("%s", qPrintable(fault));
        QCOMPARE(faults.size(), 0);
    }

    // A list row of a person and their page come of one join: every field they share reads the
    // same (gender and note among them), and a star's answers are the answers listed.
    void everyPersonRowSaysWhatThePageSays()
    {
        World w;
        QVERIFY(w.start());
        QStringList faults;
        // The same command may appear twice with different info. The lists overlap in people,
        // which the cache of pages below makes use of.
        const QList<QPair<QString, QVariantMap>> lists{{"topvip", {}},
                                                       {"tophot", {}},
                                                       {"topquestionvip", {}},
                                                       {"searchuser", {{"search_keyword", ""}}},
                                                       {"hopeattention", {{"hope_type", "2000"}}},
                                                       {"hopeattention", {{"hope_type", "4000"}}},
                                                       {"userfans", {}},
                                                       {"userattention", {}}};
        // Each person's page is fetched once, however many lists show them. That holds because
        // nothing in this test changes the world between reads.
        QHash<QString, QVariantMap> pages;
        int compared = 0;
        for (const auto& [command, info] : lists)
            for (const QVariantMap& row : everyRow(w.fan, command, info)) {
                const QString id = row.value("user_id").toString();
                if (!pages.contains(id))
                    pages.insert(id, personPage(w.fan, id));
                const QVariantMap& person = pages[id];
                // Keys that only the row has are passed over. The comma in the condition counts a
                // shared field before comparing it, so compared grows whether or not the values
                // agree.
                for (auto [key, value] : row.asKeyValueRange())
                    if (person.contains(key) && (++compared, person.value(key) != value))
                        faults.append(QString("%1 %2 %3: the row says \"%4\", the page \"%5\"")
                                          .arg(command, id, key, value.toString(), person.value(key).toString()));
            }
        for (auto [id, person] : pages.asKeyValueRange()) {
            const QList<QVariantMap> answers = everyRow(w.fan, "useranswer", {{"user_id", id}});
            // The useranswer list can hold answers by others too, so those the person gave are
            // counted apart. With 5 rows of which 3 carry their id, question_all_total must be 5
            // and, for someone with answer_droit 1, answer_total must be 3.
            const qint64 given =
                std::count_if(answers.cbegin(), answers.cend(), [userId = id](const QVariantMap& answer) {
                    return answer.value("answer_user_id").toString() == userId;
                });
            if (figure(person, "question_all_total") != answers.size())
                faults.append(QString("%1 counts %2 answers and lists %3")
                                  .arg(id, person.value("question_all_total").toString())
                                  .arg(answers.size()));
            if (person.value("answer_droit") == QLatin1String("1") && figure(person, "answer_total") != given)
                faults.append(QString("%1 says it answered %2 and lists %3")
                                  .arg(id, person.value("answer_total").toString())
                                  .arg(given));
        }
        for (const QString& fault : std::as_const(faults))
            qWarning("%s", qPrintable(fault));
        // Guards against a hollow pass: lists that came back empty, or rows sharing no keys with
        // the page, would leave faults empty as well.
        QVERIFY(pages.size() > 60 && compared > 1000);
        QCOMPARE(faults, QStringList());
    }

    // A video a feed lists is one of its uploader's works: on their page's list, and counted.
    void everyVideoAFeedListsIsOnItsUploadersPage()
    {
        World w;
        QVERIFY(w.start());
        // These feeds are fixed; the channels and topics added below are read from the server, so
        // one it gains later is covered without a change here.
        QList<QPair<QString, QVariantMap>> feeds{{"recommend", {}}, {"homepagehot", {}}, {"homepageattention", {}}};
        for (const QVariant& channel :
             WireClient::data(w.fan.send("gethomepagetoolbar")).value("toolbar_result").toList())
            if (channel.toMap().value("toolbar_command") == QLatin1String("getvideobykindtag"))
                feeds.append({"getvideobykindtag", {{"kind_tag", channel.toMap().value("kind_tag")}}});
        for (const QVariantMap& topic : everyRow(w.fan, "getactivityinfo"))
            feeds.append({"getactivitydetail", {{"activity_id", topic.value("activity_id")}}});
        // Maps an uploader to the video ids on their page. It is filled when the uploader is first
        // met, so the check of achievement_video_count runs once for each of them.
        QHash<QString, QSet<QString>> works;
        QStringList faults;
        for (const auto& [command, info] : std::as_const(feeds))
            for (const QVariantMap& item : everyRow(w.fan, command, info)) {
                const QString video = item.value("video_id").toString();
                // Feeds differ in the key that names the uploader: upload_user_id is used only
                // where a row has no user_id.
                const QString owner = item.value("user_id", item.value("upload_user_id")).toString();
                // An answer a feed lists is on its star's answers, not among the works.
                if (video.isEmpty() || !item.value("question_id").toString().isEmpty())
                    continue;
                if (!works.contains(owner)) {
                    QSet<QString> listed;
                    for (const QVariantMap& row : everyRow(w.fan, "userachievement", {{"user_id", owner}}))
                        listed.insert(row.value("video_id").toString());
                    works.insert(owner, listed);
                    const qint64 counted = figure(personPage(w.fan, owner), "achievement_video_count");
                    if (counted != listed.size())
                        faults.append(
                            QString("%1 counts %2 works and lists %3").arg(owner).arg(counted).arg(listed.size()));
                }
                if (!works[owner].contains(video))
                    faults.append(QString("%1 lists video %2, not on %3's page").arg(command, video, owner));
            }
        // One video can come up under several channels of the same command and would give the same
        // sentence each time.
        faults.removeDuplicates();
        for (const QString& fault : std::as_const(faults))
            qWarning("%s", qPrintable(fault));
        // More than two uploaders must have been met, or the feeds were too thin for the result to
        // mean anything.
        QVERIFY(works.size() > 2);
        QCOMPARE(faults, QStringList());
    }

    // The moved column names the figures that should change and by how much. A figure left out is
    // expected to stay exactly as it was, so a row also states what the action must not touch.
    void whatAUserDoesMovesTheListAndThePageTogether_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantMap>("moved");
        QTest::newRow("like") << "like" << QVariantMap{{"likes of the video", 1}, {"likes the fan gave", 1}};
        QTest::newRow("gift") << "gift" << QVariantMap{{"gifts of the video", 1}, {"gifts the star received", 1}};
        QTest::newRow("follow") << "follow"
                                << QVariantMap{{"fans in the ranking", 1},
                                               {"fans listed", 1},
                                               {"people the fan follows", 1}};
        QTest::newRow("answer") << "answer" << QVariantMap{{"answers of the star", 1}};
        // Heat is listed because it includes onlookers: one paid watch raises play_total by 1, and
        // hot_count with it.
        QTest::newRow("paid watch") << "paid watch"
                                    << QVariantMap{{"onlookers of the star", 1},
                                                   {"heat of the star", 1},
                                                   {"onlookers of the answer", 1}};
    }
    // Takes all readings, performs one action, and takes them again. List and page must agree both
    // times, and the change must be the one in moved.
    void whatAUserDoesMovesTheListAndThePageTogether()
    {
        QFETCH(QString, action);
        QFETCH(QVariantMap, moved);
        World w;
        QVERIFY(w.start());
        QHash<QString, Reading> before;
        for (const auto& [name, read] : figures()) {
            before.insert(name, read(w));
            // Agreement is checked before the action too, so a mismatch already there is reported
            // under its own name and not blamed on the action.
            QVERIFY2(before[name].list == before[name].page && before[name].list >= 0, qPrintable(name));
        }
        QVERIFY(act(w, action));
        for (const auto& [name, read] : figures()) {
            const Reading after = read(w);
            QVERIFY2(after.list == after.page,
                     qPrintable(
                         QString("%1: the list says %2, the page %3").arg(name).arg(after.list).arg(after.page)));
            // For a like, "likes of the video" going from 7 to 8 gives 1, as listed, while "fans
            // listed" is not in the map and must give 0. Measuring the page alone is enough, as
            // the list was just found equal to it.
            QVERIFY2(after.page - before[name].page == moved.value(name, 0).toInt(),
                     qPrintable(QString("%1 went from %2 to %3").arg(name).arg(before[name].page).arg(after.page)));
        }
    }
};

LUMEKO_TEST(FiguresAgreeTest)
#include "FiguresAgreeTest.moc"

#include "platform/net/HttpClient.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleFeedContent.h"

#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <memory>
#include <vector>

// The dev server as one world: the walk starts from every list the app reads, as a fan and as
// the star, and opens everything a reply names -- each person's page, videos and answers, each
// topic, question and video -- and fetches every address it meets. A question reads the same
// wherever it appears. Nothing is dead but the rows that stand for removed or unplayable videos,
// each listed below with its reason. A server path where an address belongs is as dead as one
// that answers 404.
namespace {
const QStringList personKeys{"user_id",          "upload_user_id",  "sender_id",           "answer_user_id",
                             "question_user_id", "comment_user_id", "activity_sponsor_id", "recever_id"};

// Addresses that stand for what the app must cope with (none today: the marked rows carry no
// address, or one that answers), by their path.
const QHash<QString, QString> exemptAddresses{};

QVariantMap page(int index, QVariantMap more = {})
{
    more.insert({{"page_size", "100"}, {"page_index", QString::number(index)}});
    return more;
}

class Walk {
public:
    Walk(TestHarness& harness, WireClient& user) : harness_(harness), user_(user) {}

    QStringList faults;
    QSet<QString> addresses;

    // Every page of a list until a short one.
    void list(const QString& command, const QVariantMap& more = {})
    {
        for (int index = 0; index < 20; ++index) {
            const QVariantMap reply = ask(command, page(index, more));
            if (WireClient::rows(reply).size() < 100)
                return;
        }
    }

    bool met(const QString& videoId) const { return seen_.value(Video).contains(videoId); }

    QVariantMap ask(const QString& command, const QVariantMap& info)
    {
        const QVariantMap reply = user_.send(command, info);
        // A deleted video answers so; the marked ones are checked by the notice walk.
        const bool markedVideo = command == QLatin1String("getvideoinfo")
            && SampleFeedContent::markedVideos().contains(info.value("video_id").toString());
        if (WireClient::status(reply) != QLatin1String("0") && !markedVideo)
            faults.append(QString("%1 %2: %3")
                              .arg(command,
                                   QString::fromUtf8(QJsonDocument::fromVariant(info).toJson(QJsonDocument::Compact)),
                                   WireClient::errtext(reply)));
        take(WireClient::data(reply));
        return reply;
    }

    // Opens whatever the replies named until nothing new turns up.
    void openEverything()
    {
        while (!fresh_.isEmpty()) {
            const auto [kind, id] = fresh_.takeFirst();
            if (kind == Person) {
                const QVariantMap person = WireClient::data(ask("getuserinfo", {{"user_id", id}}));
                if (person.value("user_name").toString().isEmpty())
                    faults.append("person " + id + " has no name");
                list("userachievement", {{"user_id", id}});
                list("useranswer", {{"user_id", id}});
            } else if (kind == Topic) {
                list("getactivitydetail", {{"activity_id", id}});
            } else if (kind == Question) {
                ask("getquestioninfo", {{"question_id", id}});
            } else {
                ask("getvideoinfo", {{"video_id", id}});
            }
        }
    }

private:
    enum Kind { Person, Topic, Question, Video };

    void found(Kind kind, const QString& id)
    {
        if (id.isEmpty() || seen_[kind].contains(id))
            return;
        seen_[kind].insert(id);
        fresh_.append({kind, id});
    }

    void take(const QVariant& tree)
    {
        if (tree.typeId() == QMetaType::QVariantList) {
            for (const QVariant& item : tree.toList())
                take(item);
            return;
        }
        if (tree.typeId() != QMetaType::QVariantMap)
            return;
        const QVariantMap map = tree.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const QString text = it.value().toString();
            if (personKeys.contains(it.key()))
                found(Person, text);
            else if (it.key() == QLatin1String("activity_id"))
                found(Topic, text);
            // A question's "video_id" is its answer's, played from the question's own detail.
            else if (it.key() == QLatin1String("video_id") && !map.contains("question_id"))
                found(Video, text);
            else if (it.key() == QLatin1String("question_id"))
                question(text, map.value("question_text").toString());
            else if (it.key() == QLatin1String("msg_content")) {
                // A notice names its pictures and clips by whole addresses only.
                const bool outer = inNotice_;
                inNotice_ = true;
                take(QJsonDocument::fromJson(QByteArray::fromBase64(text.toLatin1())).toVariant());
                inNotice_ = outer;
            } else if (inNotice_ && it.key().endsWith(QLatin1String("_uri")) && !text.isEmpty()
                       && !text.startsWith(QLatin1String("http://")))
                faults.append(QString("notice %1 \"%2\" is no address").arg(it.key(), text));
            if (text.startsWith("http://" + harness_.server().host() + "/"))
                addresses.insert(text);
            // A server path is an address the app cannot load: it counts as dead.
            else if ((it.key().endsWith(QLatin1String("_uri")) || it.key().endsWith(QLatin1String("_icon")))
                     && text.startsWith('/'))
                faults.append(QString("%1 \"%2\" is relative").arg(it.key(), text));
            take(it.value());
        }
        // A banner opens a video (type "1") or a topic (type "4").
        if (map.contains("banner_type"))
            found(map.value("banner_type") == QLatin1String("1") ? Video : Topic, map.value("banner_id").toString());
    }

    void question(const QString& id, const QString& text)
    {
        found(Question, id);
        if (text.isEmpty())
            return;
        const QString before = questionTexts_.value(id);
        if (!before.isEmpty() && before != text)
            faults.append(QString("question %1 reads \"%2\" and \"%3\"").arg(id, before, text));
        questionTexts_.insert(id, text);
    }

    TestHarness& harness_;
    WireClient& user_;
    QHash<int, QSet<QString>> seen_;
    QList<QPair<Kind, QString>> fresh_;
    QHash<QString, QString> questionTexts_;
    bool inNotice_ = false;
};

// Why each address is not a picture or a clip that decodes, or "" where it is one. The clips are
// probed a batch at a time, side by side: one after another they took most of the walk.
QHash<QString, QString> deadness(TestHarness& h, const QSet<QString>& addresses)
{
    QHash<QString, QString> why;
    QStringList clips;
    for (const QString& address : addresses) {
        const WireClient::Fetched fetched = WireClient::fetch(h, address);
        const QString path = QUrl(address).path();
        if (fetched.status != 200)
            why.insert(address, QString("answers %1").arg(fetched.status));
        else if (path.endsWith(".mp4") || path.endsWith(".m3u8") || path.endsWith(".ts"))
            clips.append(address);
        else if (QImage::fromData(fetched.body).isNull())
            why.insert(address, QString("is no picture"));
    }
    constexpr qsizetype batch = 8;
    for (qsizetype first = 0; first < clips.size(); first += batch) {
        const QStringList some = clips.mid(first, batch);
        std::vector<std::unique_ptr<QProcess>> probes;
        for (const QString& address : some) {
            probes.push_back(std::make_unique<QProcess>());
            probes.back()->start("ffprobe",
                                 {"-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0", address});
        }
        for (qsizetype i = 0; i < some.size(); ++i) {
            QProcess& probe = *probes[size_t(i)];
            if (!probe.waitForFinished(-1) || probe.exitCode() != 0)
                why.insert(some[i], "does not probe: " + QString::fromUtf8(probe.readAllStandardError()));
            else if (!probe.readAllStandardOutput().contains("video"))
                why.insert(some[i], QString("has no video stream"));
        }
    }
    return why;
}
}

class WorldWalkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One walk per user, each in a function of its own: Qt Test's time limit holds for a function
    // with all its rows, and the two walks together came near it on a loaded machine.
    void everythingTheFansRepliesNameOpensAndEveryAddressAnswers() { walkAs(false); }
    void everythingTheStarsRepliesNameOpensAndEveryAddressAnswers() { walkAs(true); }

private:
    static void walkAs(bool asStar)
    {
        TestHarness h;
        WireClient user(h);
        QVERIFY(asStar ? user.loginAsStar() : user.loginAsFan());
        // The notices the test API sends are walked with the rest.
        bool answered = false, sent = false;
        HttpClient::shared().postForm(
            QUrl(h.server().url("/devserver/notice?user=" + user.userId() + "&kind=all")), {}, nullptr,
            [&](const QByteArray&) { answered = sent = true; }, [&](const QString&) { answered = true; });
        QVERIFY(h.waitFor([&]() { return answered; }) && sent);

        Walk walk(h, user);
        for (const char* command :
             {"recommend", "homepagehot", "homepageattention", "getactivityinfo", "topvip", "tophot", "userfans",
              "userattention", "topquestionrecommend", "topquestionnew", "topquestionvip", "getquestionfromuser",
              "getquestiontovip", "getquestionbywatched", "giftreceived", "praisesent"})
            walk.list(command);
        walk.list("searchactivity", {{"search_keyword", WireClient::base64("")}});
        walk.list("searchuser", {{"search_keyword", WireClient::base64("")}});
        walk.list("searchfriend", {{"search_keyword", WireClient::base64("")}});
        walk.list("hopeattention", {{"hope_type", "2000"}});
        walk.list("hopeattention", {{"hope_type", "4000"}});
        walk.ask("getfind", {});
        walk.ask("giftspecification", {});
        walk.list("giftreceivedbyvideo", {{"video_id", "30001"}});
        for (const char* comments : {"getusercommentinfo", "getvipcommentinfo"})
            walk.list(comments, {{"root_id", "30001"}});
        const QVariantMap toolbar = walk.ask("gethomepagetoolbar", {});
        for (const QVariant& channel : WireClient::data(toolbar).value("toolbar_result").toList())
            if (channel.toMap().value("toolbar_command") == QLatin1String("getvideobykindtag"))
                walk.list("getvideobykindtag", {{"kind_tag", channel.toMap().value("kind_tag")}});
        for (const char* kind : {"pmsgreceivesystem", "pmsgreceiveattention", "pmsgreceivecomment", "pmsgreceiveatme",
                                 "pmsgreceivepraisevideo", "pmsgreceiveinvitation", "pmsgreceivegift",
                                 "pmsgvipreceivequestion", "pmsgvipanswervip", "pmsgvipansweruser"})
            walk.ask("getpushedmsg", {{"msg_command", kind}, {"msg_count", "100"}, {"time_millis", ""}});
        walk.openEverything();
        QStringList faults = walk.faults;
        if (!asStar)
            for (auto [marked, why] : SampleFeedContent::markedVideos().asKeyValueRange())
                if (!marked.isEmpty() && !walk.met(marked))
                    faults.append("the marked video " + marked + " is in no list");
        QVERIFY(walk.addresses.size() > 50);
        const QHash<QString, QString> dead = deadness(h, walk.addresses);
        for (auto [address, why] : dead.asKeyValueRange())
            if (!exemptAddresses.contains(QUrl(address).path()))
                faults.append(address + " " + why);
        faults.sort();
        faults.removeDuplicates();
        for (const QString& fault : faults)
            qWarning("%s", qPrintable(fault));
        QCOMPARE(faults.size(), 0);
    }

private Q_SLOTS:
    // People live in one table: a new name and a new picture show at once in the fans list, the
    // search, the rankings' person rows and the next notice, and the picture is the one uploaded.
    void aRenameAndANewPictureShowEverywhere()
    {
        TestHarness h;
        WireClient fan(h), star(h);
        QVERIFY(fan.loginAsFan());
        QVERIFY(star.loginAsStar());
        QCOMPARE(WireClient::status(fan.send("attentiondo", {{"user_id", "10002"}, {"action_mark", "true"}})),
                 QString("0"));
        const QString picture = fan.upload("new-face.png", SampleFeedContent::picture("avatar-new"), "icon");
        QVERIFY(!picture.isEmpty());
        const QVariantMap change{{"user_name", WireClient::base64("陈快跑")},
                                 {"user_area", WireClient::base64("上海市 徐汇区")},
                                 {"portrait_uri", picture}};
        QCOMPARE(WireClient::status(fan.send("setuserinfo", change)), QString("0"));
        QCOMPARE(WireClient::status(fan.send("praisevideodo", {{"video_id", "30001"}, {"action_mark", "true"}})),
                 QString("0"));

        const auto named = [&](const QVariantList& rows) {
            for (const QVariant& row : rows)
                if (row.toMap().value("user_id") == QLatin1String("10001"))
                    return row.toMap();
            return QVariantMap();
        };
        const QVariantMap inFans = named(WireClient::rows(star.send("userfans", page(0))));
        const QVariantMap found =
            named(WireClient::rows(star.send("searchuser", page(0, {{"search_keyword", WireClient::base64("快跑")}}))));
        const QVariantMap noticed = star.notices("pmsgreceivepraisevideo").value(0).toMap();
        QCOMPARE(inFans.value("user_name").toString(), QString("陈快跑"));
        QCOMPARE(inFans.value("portrait_uri").toString(), picture);
        QCOMPARE(found.value("user_name").toString(), QString("陈快跑"));
        QCOMPARE(noticed.value("sender_name").toString(), QString("陈快跑"));
        QCOMPARE(noticed.value("sender_portrait_uri").toString(), picture);
        QVERIFY(!QImage::fromData(WireClient::fetch(h, picture).body).isNull());
    }
};

LUMEKO_TEST(WorldWalkTest)
#include "WorldWalkTest.moc"

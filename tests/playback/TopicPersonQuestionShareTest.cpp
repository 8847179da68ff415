/*
 * Checks what the share panel of a topic, a person or a question offers and sends. A test fills a
 * record, opens the panel in a host window, taps an entry by its title, and compares the outcome
 * with a table row: the clipboard when the link is copied, or the request that ShareClient
 * recorded when an app is chosen. The installed apps decide the entries, so one test runs with
 * none and the other with the full set. The harness is built before the panel in both, and so
 * outlives it.
 */
#include "core/model/ArchivableRecord.h"
#include "shared/TopicPersonQuestionSharePanelView.h"
#include "tests/playback/SharePanelHost.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {
using Kind = TopicPersonQuestionSharePanelView::Kind;

// Stands for the hosts' topic, user and question records: the fields the panel reads.
class SharedThing : public ArchivableRecord {
public:
// clang-format off
#define SHARED_THING_FIELDS(F)                                                                     \
    F(activity_id) F(activity_name) F(activity_detail_note) F(activity_cover_uri) F(user_id) F(user_name) \
    F(portrait_uri) F(question_id) F(question_text) F(answer_user_name) F(cover_uri)
    // clang-format on
    LUMEKO_RECORD_FIELDS(SHARED_THING_FIELDS)
#undef SHARED_THING_FIELDS
};

// Gives one record the ids of all three kinds, with a different number for each (5, 42 and 7), so
// a link built from the wrong field cannot match the ending expected for its kind. The cover and
// portrait fields stay unset.
SharedThing thing(const QString& note = "每天五公里，坚持三十天")
{
    SharedThing record;
    record.setValuesForKeysWithDictionary({{"activity_id", "5"},
                                           {"activity_name", "晨跑挑战"},
                                           {"activity_detail_note", note},
                                           {"user_id", "42"},
                                           {"user_name", "林教练"},
                                           {"question_id", "7"},
                                           {"question_text", "怎样跑得更快"},
                                           {"answer_user_name", "林教练"}});
    return record;
}

// Owns the panel and the window it is shown in. The destructor body runs before the members are
// destroyed, so the panel is deleted while the host's window still exists.
struct Panel {
    explicit Panel(const QList<SocialClient::Platform>& installed) : host(installed)
    {
        panel = new TopicPersonQuestionSharePanelView(QRect(QPoint(0, 0), host.window.size()));
    }
    ~Panel() { delete panel; }
    // The panel is filled before it is added, so it already has its kind and record when it comes
    // into the window.
    void open(Kind kind, const SharedThing& record)
    {
        panel->fill(kind, record);
        host.add(panel);
    }
    SharePanelHost host;
    TopicPersonQuestionSharePanelView* panel;
};
}

class TopicPersonQuestionShareTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theKindDecidesTheLink_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("linkKind");
        // The ending names both the page and the id field used: a topic takes activity_id, hence
        // id=5, a person user_id, hence userid=42, and a question question_id, hence id=7.
        QTest::newRow("topic") << Kind::Topic << "/lumekoh5/topic.html?id=5"
                               << "video";
        QTest::newRow("person") << Kind::Person << "/lumekoh5/body.html?userid=42"
                                << "webpage";
        QTest::newRow("question") << Kind::Question << "/lumekoh5/answer_share.html?id=7"
                                  << "video";
    }
    void theKindDecidesTheLink()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, ending);
        QFETCH(QString, linkKind);
        TestHarness h;
        Panel p({});
        p.open(kind, thing());
        // The table holds just the end of the address. What stands between the scheme and the path
        // is left open, so the rows do not depend on a host name.
        QVERIFY(p.panel->shareUrl().startsWith("http://"));
        QVERIFY(p.panel->shareUrl().endsWith(ending));
        QCOMPARE(p.panel->shareKind()->kind, linkKind);
        // With no app installed, copying the link is the sole entry left.
        QCOMPARE(p.panel->shareTitleArray(), QStringList{"复制链接"});
        QCOMPARE(p.panel->sheet()->height(), 167);
        QVERIFY(p.host.tapEntry(p.panel, "复制链接"));
        // shareUrl() is read after the tap here, so the link has to outlast the closing of the
        // panel.
        QCOMPARE(QGuiApplication::clipboard()->text(), p.panel->shareUrl());
        QCOMPARE(SharePanelHost::toasts(), QStringList{"链接复制成功"});
        QVERIFY(!p.host.isOpen(p.panel));
        // shareKind() held a value before the tap and must hold none now. Code that needs the kind
        // has to read it before an entry is tapped.
        QVERIFY(p.panel->shareContent().isEmpty());
        QVERIFY(p.panel->shareUserName().isEmpty());
        QVERIFY(!p.panel->shareKind());
    }

    void eachShareCarriesItsTexts_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("entry");
        // A text may hold the word LINK where the panel's address belongs. The address is not
        // known while the table is built, so the test puts it in later.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // Empty for QQ, QQ zone and Weibo, whose requests carry no WeChat kind.
        QTest::addColumn<QString>("wechatKind");
        const QString visit = "快来围观吧~运动精彩，即刻卢米可！";
        const QString vu = "来自林教练的卢米可vu，体坛大咖都在这儿！";
        // Moments gets the whole message as text and an empty title. The topic goes out as a
        // webpage here, although its shareKind() in the test above is video.
        QTest::newRow("topic, Moments") << Kind::Topic << ""
                                        << "朋友圈"
                                        << "晨跑挑战。运动精彩，即刻卢米可！"
                                        << ""
                                        << "webpage";
        // Without a note the WeChat text stays empty, while QQ in the next row falls back to the
        // slogan.
        QTest::newRow("topic, WeChat, no description") << Kind::Topic << ""
                                                       << "微信"
                                                       << ""
                                                       << "晨跑挑战"
                                                       << "webpage";
        QTest::newRow("topic, QQ, no description") << Kind::Topic << ""
                                                   << "QQ"
                                                   << "运动精彩，即刻卢米可！"
                                                   << "晨跑挑战"
                                                   << "";
        // A note that is there takes the slogan's place: the text is 三十天 and nothing more.
        QTest::newRow("topic, QQ zone") << Kind::Topic << "三十天"
                                        << "QQ空间"
                                        << "三十天"
                                        << "晨跑挑战"
                                        << "";
        // Weibo gets a single sentence with the address inside it, so the title is empty in its
        // rows.
        QTest::newRow("topic, Weibo") << Kind::Topic << ""
                                      << "微博"
                                      << "卢米可上有一个有趣的专题——晨跑挑战，来这看看吧——LINK"
                                      << ""
                                      << "";
        QTest::newRow("person, Moments") << Kind::Person << ""
                                         << "朋友圈"
                                         << "快来围观林教练的卢米可主页"
                                         << ""
                                         << "webpage";
        QTest::newRow("person, WeChat") << Kind::Person << ""
                                        << "微信" << visit << "我在卢米可上发现了一个有意思的人：林教练"
                                        << "webpage";
        QTest::newRow("person, QQ") << Kind::Person << ""
                                    << "QQ" << visit << "我在卢米可上发现了一个有意思的人：林教练"
                                    << "";
        QTest::newRow("person, Weibo") << Kind::Person << ""
                                       << "微博"
                                       << "我在卢米可上发现了一个有意思的人——林教练。他的主页非常精彩，点此围观~LINK"
                                       << ""
                                       << "";
        // Unlike a topic, a question keeps the video kind on its way to WeChat and Moments.
        QTest::newRow("question, Moments") << Kind::Question << ""
                                           << "朋友圈"
                                           << "林教练正在卢米可vu：怎样跑得更快"
                                           << ""
                                           << "video";
        QTest::newRow("question, WeChat") << Kind::Question << ""
                                          << "微信" << vu << "怎样跑得更快"
                                          << "video";
        QTest::newRow("question, QQ zone") << Kind::Question << ""
                                           << "QQ空间" << vu << "怎样跑得更快"
                                           << "";
        QTest::newRow("question, Weibo") << Kind::Question << ""
                                         << "微博"
                                         << "有人问林教练，怎样跑得更快 他会怎么回答呢？快来围观——LINK"
                                         << ""
                                         << "";
    }
    void eachShareCarriesItsTexts()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, note);
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, wechatKind);
        TestHarness h;
        Panel p(SharePanelHost::allApps);
        // Comes before the tap, because the toast checked at the end depends on how the share
        // turns out.
        SharePanelHost::sharesSucceed();
        p.open(kind, thing(note));
        QCOMPARE(p.panel->shareTitleArray().size(), 6);
        // Read while the panel is still open, so the comparisons below do not rest on what it
        // keeps after closing.
        const QString link = p.panel->shareUrl();
        // One row is enough for a picture, and it has to be taken before the tap closes the panel.
        if (kind == Kind::Person && entry == "微信")
            TestHarness::grab(&p.host.window, "playback-topic-person-question-share");
        QVERIFY(p.host.tapEntry(p.panel, entry));
        QVERIFY(!p.host.isOpen(p.panel));
        // The request may arrive after the tap has returned. If none comes, QVERIFY leaves the
        // test here, so first() is not called on an empty list.
        QVERIFY(h.waitFor([] { return !ShareClient::shared().requests().isEmpty(); }));
        const ShareClient::Request request = ShareClient::shared().requests().first();
        // replace() changes the string it is called on, hence the copy. A text without LINK passes
        // through unchanged.
        QCOMPARE(request.text, QString(text).replace("LINK", link));
        QCOMPARE(request.title, title);
        QCOMPARE(request.wechatKind, wechatKind);
        // Weibo has the address in its text already, so its request must carry no separate link.
        // The other entries must attach exactly the panel's link.
        if (entry == "微博")
            QVERIFY(!request.link);
        else
            QCOMPARE(request.link->url, link);
        h.settle();
        // The whole list is compared, so a second toast would fail the test as well as a missing
        // one.
        QCOMPARE(SharePanelHost::toasts(), QStringList{"分享成功"});
    }
};

LUMEKO_TEST(TopicPersonQuestionShareTest)
#include "TopicPersonQuestionShareTest.moc"

/*
 * Exercises the video share panel as its users do: a test fills it for one video, taps an entry by
 * its title and reads the outcome from the recorded share requests, the clipboard, the toasts, the
 * alerts or the commands the test server received. PanelHost keeps the panel and writes down which
 * rows it is told to remove. Share results and server replies have to be scripted before the tap
 * that uses them. A share answers later, so tests wait for the request and let the app settle
 * before reading toasts.
 */
#include "core/ui/Toast.h"
#include "platform/services/ShareClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Window.h"
#include "playback/VideoSharePanelView.h"
#include "shared/ShareCollectionViewCell.h"
#include "tests/playback/SharePanelHost.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

namespace {
using Platform = SocialClient::Platform;
// A reference, not a copy: the list is made in another file, maybe after this one's statics.
const QList<Platform>& allApps = SharePanelHost::allApps;

// The uploader's name and the tag are fixed because the expected texts further down spell them
// out.
std::shared_ptr<VideoListModel> sharedVideo(const QString& id, const QString& note, const QString& cover = {})
{
    auto model = std::make_shared<VideoListModel>();
    model->setValuesForKeysWithDictionary({{"video_id", id},
                                           {"video_note", note},
                                           {"upload_user_name", "陈跑跑"},
                                           {"user_name", "陈跑跑"},
                                           {"cover_uri", cover},
                                           {"shared_tag_text", "#晨跑#"}});
    return model;
}

// A host that keeps one panel and adds it to its window for every share, as the detail
// screen does.
struct PanelHost : SharePanelHost, VideoSharePanelViewDelegate {
    // The base class is built first, so its window already has its size here. The panel takes the
    // whole window, not just the sheet's part, so a tap above the sheet still lands on the panel
    // and can close it.
    explicit PanelHost(const QList<Platform>& installed) : SharePanelHost(installed)
    {
        panel = new VideoSharePanelView(QRect(QPoint(0, 0), window.size()));
        panel->setDelegate(this);
    }
    // Runs before the base destructor, so the panel goes while the window still exists; a deleted
    // widget leaves its parent's child list, so the window does not delete it again.
    ~PanelHost() override { delete panel; }
    // Row 3 is a filler for tests that don't look at the index; the delete test passes row 5, so a
    // mix-up with the default would show.
    void open(bool own, std::shared_ptr<VideoListModel> model, std::optional<IndexPath> index = IndexPath::forRow(3))
    {
        // Filled anew for each opening, since closing empties the panel's title list.
        panel->fill(own, std::move(model), index);
        add(panel);
    }
    bool isOpen() const { return SharePanelHost::isOpen(panel); }
    bool tapEntry(const QString& title) { return SharePanelHost::tapEntry(panel, title); }
    // Only records the call, so comparing the whole list catches a second or unwanted call as well
    // as a wrong row.
    void removeVideo(const std::optional<IndexPath>& index) override { deleted.append(index); }

    VideoSharePanelView* panel;
    QList<std::optional<IndexPath>> deleted;
};

QStringList toasts()
{
    return SharePanelHost::toasts();
}
}

// Qt Test runs a slot once per row of the slot with the same name plus _data, so each QFETCH must
// match a column there in name and type.
class VideoSharePanelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theEntriesFollowTheInstalledApps_data()
    {
        QTest::addColumn<QList<Platform>>("installed");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("sheetHeight");
        // The sheet is the entry grid plus 79. Two titles make one row, 94 * 1 - 6 = 88, and 88 +
        // 79 = 167.
        QTest::newRow("no app") << QList<Platform>{} << false << QStringList{"复制链接", "举报"} << 167;
        // The delete button of an own video adds 59: 167 + 59 = 226.
        QTest::newRow("no app, own video") << QList<Platform>{} << true << QStringList{"复制链接", "举报"} << 226;
        // Four titles just fill a row, so the height stays 167. The session comes first in the
        // installed list but second in the titles: the panel's own order counts, not the list's.
        QTest::newRow("only WeChat: one full row")
            << QList<Platform>{SocialClient::WechatSession, SocialClient::WechatTimeline} << false
            << QStringList{"朋友圈", "微信", "复制链接", "举报"} << 167;
        // Seven titles need a second row in the grid: 94 * 2 - 6 = 182, and the same 79 brings the
        // sheet to 261.
        QTest::newRow("every app: two rows")
            << allApps << false << QStringList{"微博", "朋友圈", "微信", "QQ", "QQ空间", "复制链接", "举报"}
            << 182 + 79;
    }
    void theEntriesFollowTheInstalledApps()
    {
        QFETCH(QList<Platform>, installed);
        QFETCH(bool, own);
        QFETCH(QStringList, titles);
        QFETCH(int, sheetHeight);
        TestHarness h;
        PanelHost host(installed);
        host.open(own, sharedVideo("123", "周末十公里"));
        QCOMPARE(host.panel->shareTitleArray(), titles);
        const QSize screen = DeviceProfile::screenSize();
        QCOMPARE(host.panel->sheet()->geometry(), QRect(0, screen.height() - sheetHeight, screen.width(), sheetHeight));
        // Integer division rounds the rows up: 2 titles give 5 / 4 = 1, 4 give 7 / 4 = 1 and 7
        // give 10 / 4 = 2. The 6 comes off once, whatever the number of rows.
        QCOMPARE(host.panel->shareCollectionView()->height(), 94 * int((titles.size() + 3) / 4) - 6);
        QCOMPARE(bool(host.panel->deleteButton()), own);
        // Every entry is on screen in the sheet.
        for (int i = 0; i < titles.size(); ++i) {
            auto* cell = qobject_cast<ShareCollectionViewCell*>(
                host.panel->shareCollectionView()->cellForItem(IndexPath::forItem(i)));
            QVERIFY(cell);
            QCOMPARE(cell->shareTitleLabel()->text(), titles.at(i));
            QVERIFY(host.panel->shareCollectionView()->rect().contains(cell->geometry()));
        }
        TestHarness::grab(&host.window,
                          QString("playback-video-share-%1-%2").arg(titles.size()).arg(own ? "own" : "other"));
    }

    void eachShareCarriesItsTexts_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("linkKind");
        // The texts are compared exactly, punctuation included: this one has a full-width comma,
        // the Moments text without a note an ordinary one. Evening them out would fail the rows.
        const QString from = "来自陈跑跑的卢米可。运动精彩，即刻卢米可！";
        QTest::newRow("Moments") << "朋友圈"
                                 << "周末十公里"
                                 << "来自陈跑跑的卢米可：周末十公里"
                                 << ""
                                 << "video";
        QTest::newRow("Moments without note") << "朋友圈"
                                              << ""
                                              << "来自陈跑跑的卢米可：运动精彩,即刻卢米可！"
                                              << ""
                                              << "video";
        QTest::newRow("WeChat") << "微信"
                                << "周末十公里" << from << "周末十公里"
                                << "video";
        QTest::newRow("QQ without note") << "QQ"
                                         << "" << from << "运动精彩 即刻卢米可！"
                                         << "video";
        QTest::newRow("QQ zone") << "QQ空间"
                                 << "周末十公里" << from << "周末十公里"
                                 << "video";
        // Weibo has the link inside its text and none attached, hence the empty kind. WEBLINK is
        // only a marker that the test swaps for the web link of video 123.
        QTest::newRow("Weibo") << "微博"
                               << "周末十公里"
                               << "#晨跑# 周末十公里 来自陈跑跑的卢米可视频。运动精彩，即刻卢米可！点此播放WEBLINK"
                               << ""
                               << "";
    }
    void eachShareCarriesItsTexts()
    {
        QFETCH(QString, entry);
        QFETCH(QString, note);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, linkKind);
        TestHarness h;
        PanelHost host(allApps);
        // Has to come before the tap: a share with no scripted result ends in the failure toast.
        SharePanelHost::sharesSucceed();
        host.open(false, sharedVideo("123", note));
        QVERIFY(host.tapEntry(entry));
        // The panel closes at once, before the share answers.
        QVERIFY(!host.isOpen());
        QVERIFY(h.waitFor([] { return !ShareClient::shared().requests().isEmpty(); }));
        const ShareClient::Request request = ShareClient::shared().requests().first();
        // replace() changes the string it is called on, so it works on a copy; rows without the
        // marker pass through unchanged.
        QCOMPARE(request.text, QString(text).replace("WEBLINK", VideoSharePanelView::webLink("123")));
        QCOMPARE(request.title, title);
        QCOMPARE(request.link ? request.link->kind : QString(), linkKind);
        if (request.link)
            QCOMPARE(request.link->url, VideoSharePanelView::webLink("123"));
        h.settle();
        QCOMPARE(toasts(), QStringList{"分享成功"});
    }

    // 200 brings the success toast and 510 the failure toast. Code 2009 separates the apps: QQ and
    // QQ zone stay silent, while WeChat and Weibo report a failure.
    void theResultCodeDecidesTheToast_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("QQ failed") << "QQ" << 510 << QStringList{"分享失败"};
        QTest::newRow("QQ other code") << "QQ" << 2009 << QStringList{};
        QTest::newRow("QQ zone other code") << "QQ空间" << 2009 << QStringList{};
        QTest::newRow("WeChat other code") << "微信" << 2009 << QStringList{"分享失败"};
        QTest::newRow("Weibo other code") << "微博" << 2009 << QStringList{"分享失败"};
        QTest::newRow("Moments shared") << "朋友圈" << 200 << QStringList{"分享成功"};
    }
    void theResultCodeDecidesTheToast()
    {
        QFETCH(QString, entry);
        QFETCH(int, code);
        QFETCH(QStringList, shown);
        TestHarness h;
        PanelHost host(allApps);
        // Every app gets the same code, so a row needs only the entry's title and no mapping to
        // its platform.
        for (Platform app : allApps)
            ShareClient::shared().scriptResult(app, code);
        host.open(false, sharedVideo("123", "周末十公里"));
        QVERIFY(host.tapEntry(entry));
        QVERIFY(h.waitFor([] { return !ShareClient::shared().requests().isEmpty(); }));
        h.settle();
        QCOMPARE(toasts(), shown);
        QVERIFY(!host.isOpen());
    }

    // No result is scripted here. The request is still recorded, but the panel reports failure, so
    // a test that forgets its script cannot pass as a success.
    void anUnscriptedShareIsNotShared()
    {
        TestHarness h;
        PanelHost host(allApps);
        host.open(false, sharedVideo("123", "周末十公里"));
        QVERIFY(host.tapEntry("微信"));
        QVERIFY(h.waitFor([] { return !ShareClient::shared().requests().isEmpty(); }));
        h.settle();
        QCOMPARE(toasts(), QStringList{"分享失败"});
    }

    // An id from the server is only ever the value of its parameter in the link.
    void theLinkEncodesTheVideoId_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<QString>("ending");
        QTest::newRow("digits") << "123"
                                << "/lumekoh5/shi.html?id=123";
        // Left as they are, & and = would start a second parameter; encoded as %26 and %3D they
        // stay inside the id.
        QTest::newRow("another parameter") << "1&user=2"
                                           << "/lumekoh5/shi.html?id=1%26user%3D2";
        QTest::newRow("space, slash, fragment") << "a b/#c"
                                                << "/lumekoh5/shi.html?id=a%20b%2F%23c";
    }
    void theLinkEncodesTheVideoId()
    {
        QFETCH(QString, videoId);
        QFETCH(QString, ending);
        TestHarness h;
        PanelHost host({});
        host.open(false, sharedVideo(videoId, ""));
        QVERIFY(host.tapEntry("复制链接"));
        QVERIFY2(QGuiApplication::clipboard()->text().endsWith(ending),
                 qPrintable(QGuiApplication::clipboard()->text()));
    }

    void copyLinkPutsTheWebLinkOnThePasteboard()
    {
        TestHarness h;
        PanelHost host({});
        host.open(false, sharedVideo("123", ""));
        QVERIFY(host.tapEntry("复制链接"));
        QVERIFY(QGuiApplication::clipboard()->text().endsWith("/lumekoh5/shi.html?id=123"));
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("http://"));
        QCOMPARE(toasts(), QStringList{"链接复制成功"});
        QVERIFY(!host.isOpen());
        QVERIFY(host.panel->shareTitleArray().isEmpty());
        // Closing again changes nothing.
        host.panel->cancelShare();
        QVERIFY(!host.isOpen());
    }

    void aReportIsConfirmedFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("refused");
        QTest::newRow("confirmed") << "确定" << false;
        QTest::newRow("confirmed, refused") << "确定" << true;
        QTest::newRow("cancelled") << "取消" << false;
    }
    void aReportIsConfirmedFirst()
    {
        QFETCH(QString, button);
        QFETCH(bool, refused);
        TestHarness h;
        h.signIn();
        if (refused)
            h.server().overrideCommand("reportvideo",
                                       [](const QVariantMap&) { return CommandReply::fail("已举报过"); });
        PanelHost host({});
        // The coach's run, a video of the world: a report names one the server knows.
        host.open(false, sharedVideo("30001", ""));
        QVERIFY(host.tapEntry("举报"));
        QVERIFY(!host.isOpen());
        QCOMPARE(AlertCenter::shared().visible().size(), 1);
        QCOMPARE(AlertCenter::shared().visible().first().message, QString("您确定要举报该视频吗"));
        QCOMPARE(AlertCenter::shared().visible().first().buttons, (QStringList{"取消", "确定"}));
        QVERIFY(AlertCenter::shared().pressTitle(button));
        if (button == "取消") {
            // Gives a request sent by mistake the time to arrive; a count taken at once could be 0
            // either way.
            h.settle();
            QCOMPARE(h.server().count("reportvideo"), 0);
            return;
        }
        QVERIFY(h.waitForReplies("reportvideo"));
        QCOMPARE(h.server().last("reportvideo")->envelope.value("info").toMap(), (QVariantMap{{"video_id", "30001"}}));
        if (refused) {
            // A refusal comes as an alert with the server's own words, not as a toast.
            QVERIFY(h.waitFor([] { return !AlertCenter::shared().visible().isEmpty(); }));
            QCOMPARE(AlertCenter::shared().visible().first().message, QString("已举报过"));
        } else {
            QCOMPARE(toasts(), QStringList{"举报成功"});
        }
    }

    void deletingTheOwnVideoTellsTheHost_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<bool>("refused");
        QTest::newRow("deleted") << "30002" << false;
        QTest::newRow("refused") << "30002" << true;
        QTest::newRow("no video id") << "" << false;
    }
    void deletingTheOwnVideoTellsTheHost()
    {
        QFETCH(QString, videoId);
        QFETCH(bool, refused);
        TestHarness h;
        h.signIn();
        if (refused)
            h.server().overrideCommand("deletevideo",
                                       [](const QVariantMap&) { return CommandReply::fail("视频审核中"); });
        PanelHost host({});
        host.open(true, sharedVideo(videoId, ""), IndexPath::forRow(5));
        ScreenDriver driver(&host.window);
        QVERIFY(driver.tap(host.panel->deleteButton()));
        if (videoId.isEmpty()) {
            h.settle();
            QCOMPARE(h.server().count("deletevideo"), 0);
            QVERIFY(host.isOpen());
            return;
        }
        QVERIFY(h.waitForReplies("deletevideo"));
        QCOMPARE(h.server().last("deletevideo")->envelope.value("info").toMap(), (QVariantMap{{"video_id", videoId}}));
        if (refused) {
            QVERIFY(h.waitFor([] { return !AlertCenter::shared().visible().isEmpty(); }));
            QCOMPARE(AlertCenter::shared().visible().first().message, QString("视频审核中"));
            QVERIFY(host.isOpen());
            // The host is told only once the server has agreed; told earlier, it would drop a row
            // whose video still exists.
            QVERIFY(host.deleted.isEmpty());
        } else {
            QVERIFY(!host.isOpen());
            QCOMPARE(host.deleted, (QList<std::optional<IndexPath>>{IndexPath::forRow(5)}));
        }
    }

    void aTapAboveTheSheetCloses()
    {
        TestHarness h;
        PanelHost host({});
        host.open(false, sharedVideo("123", ""));
        ScreenDriver driver(&host.window);
        // Two entries make a sheet 167 high, so on a screen 667 high it begins at 500 and y = 100
        // lies well above it.
        driver.tapAt(QPoint(100, 100));
        QVERIFY(!host.isOpen());
        QVERIFY(ShareClient::shared().requests().isEmpty());
    }

    // The cover loads in the background and the panel is reused, so A's picture can arrive when
    // the panel already shows B. It must then be dropped, or B would go out with A's picture.
    void aRefillNeverSharesThePreviousCover()
    {
        TestHarness h;
        PanelHost host(allApps);
        const QString coverA = h.server().url("/media/avatar-10001.png");
        host.open(false, sharedVideo("1", "A", coverA));
        host.panel->cancelShare();
        host.open(false, sharedVideo("2", "B", ""));
        // Waits until A's picture has really loaded. Without this the null check could pass just
        // because the late picture had not arrived.
        QVERIFY(h.waitFor([&] { return !ImageLoader::shared().cachedImage(coverA).isNull(); }));
        h.settle();
        QVERIFY(host.panel->shareImg().isNull());
        QVERIFY(host.tapEntry("微信"));
        QVERIFY(h.waitFor([] { return !ShareClient::shared().requests().isEmpty(); }));
        QVERIFY(ShareClient::shared().requests().first().image.isNull());

        // A cover of the sharedVideo being shared does come along.
        host.open(false, sharedVideo("1", "A", coverA));
        QVERIFY(h.waitFor([&] { return !host.panel->shareImg().isNull(); }));
        QVERIFY(host.tapEntry("微博"));
        // The first share is still in the list, so the new one is the second and last() finds it.
        QVERIFY(h.waitFor([] { return ShareClient::shared().requests().size() == 2; }));
        QVERIFY(!ShareClient::shared().requests().last().sinaImage.isNull());
    }
};

LUMEKO_TEST(VideoSharePanelTest)
#include "VideoSharePanelTest.moc"

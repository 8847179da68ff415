/*
 * Tests the video list of a person's page: liking, playing, scrolling away, full screen, and
 * deleting. A test builds a PersonStage, opens a page with either served rows or the server's own
 * records, taps through the screen driver, and then compares what the page shows with what the
 * server received. A video is addressed by its section, with its cell in row 0. Cells are looked
 * up again after replies and scrolling, since the table may have put another cell in their place.
 */
#include "people/PersonHomePageHeaderView.h"
#include "people/PersonHomePageViewController.h"
#include "people/PersonPageVideoTableViewCell.h"
#include "people/SegmentControllerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "playback/DetailPlayerHost.h"
#include "playback/InlinePlayerView.h"
#include "playback/PlayerButton.h"
#include "tests/people/PersonStage.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"

#include <QPushButton>
#include <QTest>

namespace {
// A row of the userachievement reply. It starts with no praise and a praise state of false, so the
// first like has to turn the count from 0 to 1; the id and the two addresses are what the tests
// vary.
QVariantMap video(const QString& id, const QString& hls, const QString& address)
{
    return {{"video_id", id},
            {"user_id", "10002"},
            {"video_note", "间歇跑八组"},
            {"hls_uri", hls},
            {"video_uri", address},
            {"praise_count", "0"},
            {"praise_state", "false"},
            {"comment_count", "3"},
            {"gift_count", "1"},
            {"upload_time", "2026-11-28 08:00:00.0"},
            {"invite_result", QVariantList()}};
}

// The row of video `section`, scrolled to the top of the list.
PersonPageVideoTableViewCell* rowOf(PersonHomePageViewController* page, int section)
{
    // The section number picks the video and the row is fixed at 0. The list is scrolled before
    // the cell is asked for, so the cell returned is one in sight that the driver can tap.
    const IndexPath path(section, 0);
    page->table()->setContentOffset(QPointF(0, page->table()->rectForRow(path).top()));
    return qobject_cast<PersonPageVideoTableViewCell*>(page->table()->cellForRow(path));
}

// The section of the listed video with this id; -1 when it is not listed.
int sectionOf(PersonHomePageViewController* page, const QString& videoId)
{
    for (int i = 0; i < page->videos().size(); ++i)
        if (page->videos().at(i)->video_id.text() == videoId)
            return i;
    return -1;
}

// The star's page listing `count` playable videos.
PersonHomePageViewController* openWithPlayableVideos(PersonStage& s, int count)
{
    QVariantList rows;
    // A count of 3 gives the ids 30001, 30002 and 30003. They share one address and have no HLS
    // one, so tests tell the videos apart by section, not by what plays.
    for (int i = 0; i < count; ++i)
        rows.append(video(QString::number(30001 + i), "", "http://media.test/v.mp4"));
    s.serveRows("userachievement", rows);
    return s.open("10002");
}

// An empty text means that the page's host holds no player, or one without an address; the tests
// take it as the sign that playback has ended.
QString playing(PersonHomePageViewController* page)
{
    InlinePlayerView* player = page->playerHost()->player();
    return player ? player->videoUrl() : QString();
}
}

class PersonVideosTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The request carries the state wanted, not the present one: the first tap sends "true" and
    // the count goes from 0 to 1, the second sends "false" and it returns to 0. Replies are
    // counted from the start of the stage, so the second wait asks for 2; asking for 1 again would
    // return at once and read the old label.
    void aLikeTurnsTheCountAndBack()
    {
        PersonStage s;
        s.serveRows("userachievement", {video("30001", "", "http://media.test/v.mp4")});
        auto* page = s.open("10002");
        PersonPageVideoTableViewCell* row = rowOf(page, 0);
        QVERIFY(row);
        QVERIFY(s.host.driver.tap(row->toolButton(PersonPageVideoTableViewCell::Like)));
        QVERIFY(s.waitFor("praisevideodo"));
        // The whole info map is compared, so an additional field in the request fails the test as
        // well.
        QCOMPARE(s.lastInfo("praisevideodo"), (QVariantMap{{"action_mark", "true"}, {"video_id", "30001"}}));
        row = rowOf(page, 0);
        QCOMPARE(row->favoriteNumberLabel()->text(), QString("1"));
        QCOMPARE(row->favImgView()->property("imageName").toString(), QString("1.5vzanxuanzhong.svg"));
        QVERIFY(s.host.driver.tap(row->toolButton(PersonPageVideoTableViewCell::Like)));
        QVERIFY(s.waitFor("praisevideodo", 2));
        QCOMPARE(s.lastInfo("praisevideodo").value("action_mark").toString(), QString("false"));
        row = rowOf(page, 0);
        QCOMPARE(row->favoriteNumberLabel()->text(), QString("0"));
        QCOMPARE(row->favImgView()->property("imageName").toString(), QString("1.5vzan.svg"));
        QCOMPARE(s.host.alertTexts(), QStringList());
    }

    // The HLS address is preferred when it is an http one. An rtmp address or an empty one falls
    // back to video_uri, and with both empty there is nothing to play.
    void playingPicksTheAddressAndCountsThePlay_data()
    {
        QTest::addColumn<QString>("hls");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("played");
        QTest::newRow("hls") << "http://media.test/v.m3u8"
                             << "http://media.test/v.mp4"
                             << "http://media.test/v.m3u8";
        QTest::newRow("hls without http") << "rtmp://media.test/v"
                                          << "http://media.test/v.mp4"
                                          << "http://media.test/v.mp4";
        QTest::newRow("no hls") << ""
                                << "http://media.test/v.mp4"
                                << "http://media.test/v.mp4";
        QTest::newRow("no address") << ""
                                    << ""
                                    << "";
    }
    void playingPicksTheAddressAndCountsThePlay()
    {
        QFETCH(QString, hls);
        QFETCH(QString, address);
        QFETCH(QString, played);
        PersonStage s;
        s.serveRows("userachievement", {video("30001", hls, address)});
        auto* page = s.open("10002");
        PersonPageVideoTableViewCell* row = rowOf(page, 0);
        // Found before the tap, so that the check after it looks at the same mark, first shown and
        // then hidden.
        auto* playMark = row->findChild<QWidget*>("videoPlayImgView");
        QVERIFY(playMark && ScreenDriver::isShown(playMark));
        QVERIFY(s.host.driver.tap(row->videoView()));
        s.host.harness.settle();
        QCOMPARE(playing(page), played);
        // The play mark leaves the picture while the video plays over it, and stays without one.
        QCOMPARE(ScreenDriver::isShown(playMark), played.isEmpty());
        // Without an address the tap has to tell the user and must not count a play. The case ends
        // here, as there is no request to look into.
        if (played.isEmpty()) {
            QCOMPARE(s.host.alertTexts(), QStringList{"暂没有此资源"});
            QCOMPARE(s.server().count("addvideoplaycount"), 0);
            return;
        }
        QVERIFY(s.waitFor("addvideoplaycount"));
        const QVariantMap envelope = s.server().last("addvideoplaycount")->envelope;
        // The play count is sent without the session token in its base part.
        QVERIFY(!envelope.value("base").toMap().contains("lumeko_token"));
        // The plays go out as a list; one tap has to give exactly one entry, with a play count of
        // 1.
        const QVariantList statistic{QVariantMap{{"video_id", "30001"}, {"play_count", "1"}}};
        QCOMPARE(envelope.value("info").toMap().value("video_statistic").toList(), statistic);
    }

    // Playback ends in two ways here. In the first half the list scrolls: if the picture were 200
    // high, 195 past the row's top would leave a strip of 5 in sight and keep the player, while
    // 205 would hide the picture and remove it. In the second half the player is started again in
    // the first row and a change of segment has to take it away.
    void thePlayerGoesWhenItsRowLeavesOrTheSegmentChanges()
    {
        PersonStage s;
        auto* page = openWithPlayableVideos(s, 5);
        PersonPageVideoTableViewCell* row = rowOf(page, 1);
        QVERIFY(s.host.driver.tap(row->videoView()));
        QVERIFY(!playing(page).isEmpty());
        const IndexPath path(1, 0);
        const qreal top = page->table()->rectForRow(path).top();
        // Measured before the list moves, because the cell may no longer belong to this video
        // afterwards.
        const qreal area = row->videoView()->height();
        // Up by less than one video height past the bar's lower edge: it keeps playing.
        page->table()->setContentOffset(QPointF(0, top + area - 5));
        s.host.harness.settle();
        QVERIFY(!playing(page).isEmpty());
        page->table()->setContentOffset(QPointF(0, top + area + 5));
        s.host.harness.settle();
        QVERIFY(playing(page).isEmpty());

        row = rowOf(page, 0);
        QVERIFY(s.host.driver.tap(row->videoView()));
        QVERIFY(!playing(page).isEmpty());
        // Back to the very top, as rowOf() had scrolled down to the first row and the segment
        // strip has to be within reach of the tap.
        page->table()->setContentOffset(QPointF());
        QVERIFY(s.tapSegment(page, 2));
        QVERIFY(playing(page).isEmpty());
    }

    // Works on the server's own records instead of served rows, so the like and the play have to
    // be stored there and come back when the page is opened a second time.
    void aLikeAndAPlayOfTheStarsVideoAreKept()
    {
        PersonStage s;
        auto* page = s.open("10002");
        // The id is kept rather than the section, because the video may stand at another place in
        // the newly loaded list.
        const QString videoId = page->videos().last()->video_id.text();
        const int section = sectionOf(page, videoId);
        PersonPageVideoTableViewCell* row = rowOf(page, section);
        const int likes = row->favoriteNumberLabel()->text().toInt();
        QVERIFY(s.host.driver.tap(row->toolButton(PersonPageVideoTableViewCell::Like)));
        QVERIFY(s.waitFor("praisevideodo"));
        QVERIFY(s.host.driver.tap(rowOf(page, section)->videoView()));
        QVERIFY(s.waitFor("addvideoplaycount"));
        QCOMPARE(s.host.alertTexts(), QStringList());

        s.host.nav->popViewController(false);
        s.host.finishTransitions();
        page = s.open("10002");
        row = rowOf(page, sectionOf(page, videoId));
        QVERIFY(row);
        QCOMPARE(row->favImgView()->property("imageName").toString(), QString("1.5vzanxuanzhong.svg"));
        QCOMPARE(row->favoriteNumberLabel()->text(), QString::number(likes + 1));
        // The record is read straight from the server's data as user 10001, since the praise state
        // depends on who asks. A play total of 1 comes from the single tap on the picture.
        const auto detail = s.server().data().catalogue().videoInfo(videoId, "10001");
        QVERIFY(detail);
        QCOMPARE(detail->value("play_total").toString(), QString("1"));
        QCOMPARE(detail->value("praise_state").toString(), QString("true"));
    }

    void fullScreenLeavesTheRowAndComesBackIntoIt()
    {
        PersonStage s;
        auto* page = openWithPlayableVideos(s, 3);
        QVERIFY(s.host.driver.tap(rowOf(page, 1)->videoView()));
        InlinePlayerView* player = page->playerHost()->player();
        // The same player is followed through both moves: it is given another parent and is
        // expected to return, not to be replaced by a new one.
        QVERIFY(player);

        // As the player announces its full-screen button.
        const auto pressFullScreen = [player](bool selected) {
            // The notification carries nothing but the button, so its selected state has to be set
            // before posting: true to enter full screen, false to come back.
            player->fullScreenBtn()->setSelected(selected);
            NotificationCenter::shared().post(InlinePlayerView::fullScreenBtnNotification,
                                              QVariant::fromValue<QObject*>(player->fullScreenBtn()));
        };
        pressFullScreen(true);
        // The clock is moved past the change of screen before the parent and type are checked;
        // checked earlier, the player could still be on its way.
        s.host.harness.advance(1000);
        s.host.harness.settle();
        QCOMPARE(player->screenType(), int(InlinePlayerView::FullScreen));
        QVERIFY(player->parentWidget() != rowOf(page, 1)->videoView());

        // The list moved under the full-screen player: it comes back into its row where that is now.
        const qreal top = page->table()->rectForRow(IndexPath(1, 0)).top();
        // The row stood at the top of the list; an offset smaller by 40 puts it 40 lower, so a
        // place remembered from before would now be wrong.
        page->table()->setContentOffset(QPointF(0, top - 40));
        s.host.harness.settle();
        pressFullScreen(false);
        s.host.harness.advance(1000);
        s.host.harness.settle();
        QCOMPARE(player->screenType(), int(InlinePlayerView::Embedded));
        auto* row = qobject_cast<PersonPageVideoTableViewCell*>(page->table()->cellForRow(IndexPath(1, 0)));
        QVERIFY(row);
        QCOMPARE(player->parentWidget(), row->videoView());
        // A child's geometry is given in its parent's coordinates, so being equal to the parent's
        // rect means that the player fills the picture exactly.
        QCOMPARE(player->geometry(), row->videoView()->rect());
        QCOMPARE(playing(page), QString("http://media.test/v.mp4"));
    }

    // The page lowers both the list and the number in the segment strip by itself: the count of
    // userachievement requests has to be the same before and after, which shows that the list was
    // not fetched again.
    void deletingOwnVideoLowersTheCount()
    {
        PersonStage s;
        auto* page = s.open("");
        QVERIFY(!page->videos().isEmpty());
        const int videos = int(page->videos().size());
        const int shown = page->header()->segmentView()->items().at(0).numberOfcontent.toInt();
        const int listed = s.server().count("userachievement");
        PersonPageVideoTableViewCell* row = rowOf(page, 0);
        // On the user's own video the delete button is reached through the Share tool, so two taps
        // are needed before the request goes out.
        QVERIFY(s.host.driver.tap(row->toolButton(PersonPageVideoTableViewCell::Share)));
        QVERIFY(s.host.driver.tap("deleteButton"));
        QVERIFY(s.waitFor("deletevideo"));
        s.host.harness.settle();
        QCOMPARE(int(page->videos().size()), videos - 1);
        QCOMPARE(page->header()->segmentView()->items().at(0).numberOfcontent.toInt(), shown - 1);
        QCOMPARE(s.server().count("userachievement"), listed);
    }
};

LUMEKO_TEST(PersonVideosTest)
#include "PersonVideosTest.moc"

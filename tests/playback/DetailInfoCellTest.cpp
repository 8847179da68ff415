/*
 * Checks the information row of the video detail screen by itself, with no list or navigation
 * around it. A test makes a video model, gives it to the cell, and reads back the texts, icons,
 * widths and heights that follow from the counts, the uploader and the invitations. Taps are
 * recorded by a small delegate. The hint tests also involve the notification centre and the stored
 * user defaults, both shared by all cells, so there the order of showing the cell, clearing the
 * record of posts and setting the model matters.
 */
#include "core/model/VideoListModel.h"
#include "core/ui/HintBubbleView.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/LoadingButton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DeviceProfile.h"
#include "playback/VideoDetailTableViewCell.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>
#include <QTextDocument>

namespace {
// Notes the calls the cell makes. Tool tags are kept in order, so a test sees which buttons were
// reported and in what sequence.
struct Listener : VideoDetailTableViewCellDelegate {
    void toolButtonTapped(QAbstractButton* button) override { tags.append(button->property("tag").toInt()); }
    void openPersonPage() override { ++persons; }
    void playVideo() override { ++plays; }
    QList<int> tags;
    int persons = 0;
    int plays = 0;
};

VideoListModel video(const QVariantMap& fields)
{
    VideoListModel model;
    QVariantMap all{{"video_id", "501"},   {"upload_user_id", "10002"}, {"upload_user_name", "林教练"},
                    {"praise_count", "3"}, {"gift_count", "0"},         {"play_total", "12"},
                    {"user_type", "10"}};
    // The caller's fields are laid over the defaults, as insert replaces the value of a key that
    // exists: with gift_count "2" given, that field changes while play_total stays "12".
    for (auto it = fields.begin(); it != fields.end(); ++it)
        all.insert(it.key(), it.value());
    model.setValuesForKeysWithDictionary(all);
    return model;
}

// A cell outside any list is seen once its window shows it.
void showWhole(VideoDetailTableViewCell& cell)
{
    // The height is that of a row with no description and no invitation line.
    cell.resize(DeviceProfile::screenSize().width(), VideoDetailTableViewCell::rowHeight("", false));
    cell.show();
}

QString plain(QLabel* label)
{
    QTextDocument document;
    document.setHtml(label->text());
    // Only text that Qt takes for rich text goes through the document. Plain text is returned as
    // it is, because reading it as HTML would run its spaces together.
    return Qt::mightBeRichText(label->text()) ? document.toPlainText() : label->text();
}
}

// Tool buttons are found by tag: 1000 is the like, 1001 the gifts received, 1002 sending a gift.
// The signed-in viewer is user 10001, so a video uploaded by 10001 is the viewer's own and the
// default uploader, 10002, is someone else.
class DetailInfoCellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countsTurnIntoTenThousandsAboveOneHundredThousand_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("plays");
        QTest::addColumn<QString>("likes");
        // Exactly 100000 is still written out; from 100001 on the count is shown in units of ten
        // thousand with one decimal. 100001 / 10000 gives 10.0 and 123456 / 10000 gives 12.3. Text
        // that is not a number is shown unchanged.
        QTest::newRow("100000") << "100000"
                                << "100000 播放"
                                << "赞100000";
        QTest::newRow("100001") << "100001"
                                << "10.0万 播放"
                                << "赞10.0万";
        QTest::newRow("123456") << "123456"
                                << "12.3万 播放"
                                << "赞12.3万";
        QTest::newRow("not a number") << "abc"
                                      << "abc 播放"
                                      << "赞abc";
    }
    void countsTurnIntoTenThousandsAboveOneHundredThousand()
    {
        QFETCH(QString, count);
        QFETCH(QString, plays);
        QFETCH(QString, likes);
        TestHarness h;
        VideoDetailTableViewCell cell;
        // The same count goes into all three fields, so one row checks plays, likes and gifts
        // together.
        cell.setValueForCell(video({{"play_total", count}, {"praise_count", count}, {"gift_count", count}}), "好球");
        QCOMPARE(cell.playCount()->text(), plays);
        QCOMPARE(cell.toolButton(1000)->text(), likes);
        // The gift label follows the same rule with another prefix: "赞10.0万" becomes "礼物 10.0万".
        QCOMPARE(cell.toolButton(1001)->text(), QString(likes).replace("赞", "礼物 "));
        QCOMPARE(cell.descLabel()->text(), QString("好球"));
    }

    void theStarBadgeShowsFromTypeEleven_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("star");
        QTest::newRow("10") << "10" << false;
        QTest::newRow("11") << "11" << true;
        QTest::newRow("empty") << "" << false;
    }
    void theStarBadgeShowsFromTypeEleven()
    {
        QFETCH(QString, type);
        QFETCH(bool, star);
        TestHarness h;
        VideoDetailTableViewCell cell;
        cell.setValueForCell(video({{"user_type", type}}), "");
        // The cell is never shown here, so isVisible would be false in every case. isVisibleTo
        // asks whether the badge would show if the cell did.
        QCOMPARE(cell.vipImage()->isVisibleTo(&cell), star);
    }

    void anotherUsersVideoHasThreeToolsAndAFollowButton()
    {
        TestHarness h;
        h.signIn();
        const int width = DeviceProfile::screenSize().width();
        VideoDetailTableViewCell cell;
        cell.resize(width, VideoDetailTableViewCell::rowHeight("好球", false));
        Listener listener;
        cell.setDelegate(&listener);
        cell.setValueForCell(video({{"attention_state", "true"}, {"gift_count", "1"}, {"praise_state", "true"}}),
                             "好球");
        // Going by its text, likeBtn is the button for following the uploader; liking the video is
        // tool 1000.
        QVERIFY(cell.likeBtn()->isVisibleTo(&cell));
        QCOMPARE(cell.likeBtn()->text(), QString("已关注"));
        QCOMPARE(cell.toolButton(1002)->text(), QString("送礼物"));
        // Three tools share the width equally, and one pixel is allowed for rounding: a width of
        // 320 gives 106.67, so 106 and 107 both pass.
        QVERIFY(qAbs(cell.toolButton(1002)->width() - width / 3.0) <= 1);
        QCOMPARE(cell.toolButton(1000)->property("imageName").toString(), QString("19dianzan.svg"));
        // The icon depends on the gift count: this video has one gift, and the one set further
        // down has none and gets the other icon.
        QCOMPARE(cell.toolButton(1001)->property("imageName").toString(), QString("19liwulanse.svg"));
        QCOMPARE(cell.nameLabel()->text(), QString("林教练"));

        cell.show();
        ScreenDriver driver(&cell);
        for (int tag : {1000, 1001, 1002})
            QVERIFY(driver.tap(cell.toolButton(tag)));
        QVERIFY(driver.tap(cell.videoView()));
        QVERIFY(driver.tap(cell.headImage()));
        // The video and the head picture report through their own callbacks, so they add nothing
        // to the tags.
        QCOMPARE(listener.tags, (QList<int>{1000, 1001, 1002}));
        QCOMPARE(listener.plays, 1);
        QCOMPARE(listener.persons, 1);
        TestHarness::grab(&cell, "detail-info-cell");

        // The same cell is filled a second time, as a list does when it reuses rows, and must keep
        // nothing of the previous video.
        cell.setValueForCell(video({{"attention_state", "false"}}), "");
        QCOMPARE(cell.likeBtn()->text(), QString("＋关注"));
        QCOMPARE(cell.toolButton(1001)->property("imageName").toString(), QString("19liwu.svg"));
    }

    void theOwnVideoHasTwoToolsAndNoFollowButton()
    {
        TestHarness h;
        h.signIn();
        VideoDetailTableViewCell cell;
        cell.setValueForCell(video({{"upload_user_id", "10001"}}), "");
        QVERIFY(!cell.likeBtn()->isVisibleTo(&cell));
        // The button for sending a gift does not exist at all on one's own video, so the getter
        // returns null and the two others take half the width each.
        QVERIFY(!cell.toolButton(1002));
        QVERIFY(qAbs(cell.toolButton(1001)->width() - DeviceProfile::screenSize().width() / 2.0) <= 1);
    }

    void theInvitationLineNamesTheOtherSide()
    {
        TestHarness h;
        VideoDetailTableViewCell cell;
        VideoListModel model = video({});
        cell.setValueForCell(model, "");
        QCOMPARE(cell.topH(), 0);
        QCOMPARE(cell.descLabelHeight(), 0);
        // The space for the invitation line is added to the row height through the flag alone,
        // whatever the description.
        QCOMPARE(VideoDetailTableViewCell::rowHeight("", true) - VideoDetailTableViewCell::rowHeight("", false), 24);

        // The uploader, 10002, is the sender here, so the line names the receiver.
        model.takeInvitations({{"invite_result",
                                QVariantList{QVariantMap{{"activity_name", "<b>晨跑</b>"},
                                                         {"sender_id", "10002"},
                                                         {"sender_name", "林教练"},
                                                         {"recever_id", "10003"},
                                                         {"receiver_name", "小红"}}}}});
        cell.setValueForCell(model, "");
        QCOMPARE(cell.topH(), 12);
        // The tags in the activity name must appear as typed. They survive the conversion to plain
        // text only if the cell escaped them before building its rich text.
        QCOMPARE(plain(cell.activityLabel()), QString("参加专题：<b>晨跑</b> 邀请 @小红"));
        // Now the uploader is the receiver, so the line turns round and names the sender.
        model.upload_user_id = "10003";
        cell.setValueForCell(model, "");
        QCOMPARE(plain(cell.activityLabel()), QString("参加专题：<b>晨跑</b> 受 @林教练邀请"));
        // An uploader who is neither side gets no text, though the description area still has the
        // 12 that come with an invitation.
        model.upload_user_id = "10009";
        cell.setValueForCell(model, "");
        QCOMPARE(cell.descLabelHeight(), 12);
        QCOMPARE(plain(cell.activityLabel()), QString());
    }

    void hintsRunOnceAndHandOverToTheComments()
    {
        TestHarness h;
        h.signIn();
        auto& center = NotificationCenter::shared();
        {
            VideoDetailTableViewCell cell;
            center.clearPosted();
            cell.setValueForCell(video({{"gift_count", "2"}}), "");
            // Not yet on screen: the hint waits, and nothing counts as shown.
            QVERIFY(!cell.bubbleToolView());
            // Showing the cell is enough to start the waiting hint; the model is not set again.
            showWhole(cell);
            QVERIFY(cell.bubbleToolView());
            QCOMPARE(cell.bubbleButton(), cell.toolButton(1002));
            QCOMPARE(center.postCount("commentAnimation"), 0);

            // Stands in for the first bubble finishing: the hint moves from sending a gift to the
            // gifts received, and by then both are stored as seen.
            center.post("BubbleAnimation", QString("topTwo"));
            QCOMPARE(cell.bubbleButton(), cell.toolButton(1001));
            QVERIFY(UserDefaults::shared().boolForKey("daka"));
            QVERIFY(UserDefaults::shared().boolForKey("gift"));

            // The end of the second hint hands over to the comments, with exactly one post.
            center.post("BubbleAnimation", QString("topOne"));
            QCOMPARE(center.postCount("commentAnimation"), 1);
            // The cell has stopped listening.
            center.post("BubbleAnimation", QString("topOne"));
            QCOMPARE(center.postCount("commentAnimation"), 1);
        }
        VideoDetailTableViewCell next;
        showWhole(next);
        center.clearPosted();
        // Both hints are already stored as seen, so this cell shows none and hands over at once.
        next.setValueForCell(video({{"gift_count", "2"}}), "");
        QVERIFY(!next.bubbleToolView());
        QCOMPARE(center.postCount("commentAnimation"), 1);
    }

    // Two screens' rows hear every bubble; each follows only its own.
    void eachCellFollowsOnlyItsOwnBubble()
    {
        TestHarness h;
        h.signIn();
        VideoDetailTableViewCell lower;
        VideoDetailTableViewCell upper;
        // Both cells are on screen before their models are set, so both hints start straight away.
        showWhole(lower);
        showWhole(upper);
        lower.setValueForCell(video({{"gift_count", "2"}}), "");
        upper.setValueForCell(video({{"gift_count", "2"}}), "");
        QVERIFY(lower.bubbleToolView() && upper.bubbleToolView());
        // The post carries the bubble it comes from, and only the cell that owns this bubble moves
        // on to its next hint.
        NotificationCenter::shared().post("BubbleAnimation", QString("topTwo"),
                                          {{"bubble", QVariant::fromValue<QObject*>(upper.bubbleToolView())}});
        QCOMPARE(upper.bubbleButton(), upper.toolButton(1001));
        QCOMPARE(lower.bubbleButton(), lower.toolButton(1002));
        // A hint the cell does not show is not its own either.
        NotificationCenter::shared().post("BubbleAnimation", QString("topOne"));
        QCOMPARE(lower.bubbleButton(), lower.toolButton(1002));
    }

    void theOwnVideoHintsOnlyWhenItHasGifts()
    {
        TestHarness h;
        h.signIn();
        auto& center = NotificationCenter::shared();
        VideoDetailTableViewCell cell;
        showWhole(cell);
        center.clearPosted();
        cell.setValueForCell(video({{"upload_user_id", "10001"}, {"gift_count", "0"}}), "");
        QVERIFY(!cell.bubbleToolView());
        // With no gifts there is nothing to point at, so the hand-over to the comments comes at
        // once.
        QCOMPARE(center.postCount("commentAnimation"), 1);
        cell.setValueForCell(video({{"upload_user_id", "10001"}, {"gift_count", "4"}}), "");
        QCOMPARE(cell.bubbleButton(), cell.toolButton(1001));
        const int width = DeviceProfile::screenSize().width();
        const QPoint offset =
            cell.bubbleToolView()->mapTo(&cell, QPoint()) - cell.toolButton(1001)->mapTo(&cell, QPoint());
        // Centres a width of 120 over a button half as wide as the screen: at 375 that is (187.5 -
        // 120) * 0.5 = 33.75, cut to 33.
        QCOMPARE(offset.x(), int(((width * 0.5) - 120) * 0.5));
    }
};

LUMEKO_TEST(DetailInfoCellTest)
#include "DetailInfoCellTest.moc"

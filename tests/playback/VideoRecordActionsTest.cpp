/*
 * Checks liking, following and play counting on a video record that a list and a screen can share.
 * An action sends a command, and the record changes once the server has accepted it; recordChanged
 * then tells the screen. A refusal leaves the record alone, with an alert for likes and follows
 * and silence for play counts. ActionStage signs in, prepares the record and counts replies for
 * each command, so a test can wait for precisely the answer it caused.
 */
#include "core/model/VideoListModel.h"
#include "core/ui/LoadingButton.h"
#include "platform/ui/AlertCenter.h"
#include "playback/VideoRecordActions.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// The coach's video as a list would hand it over, with the buttons of its info row.
struct ActionStage {
    // The states and counts are set as text, the form in which the record holds them, and they
    // start from not liked, not followed and 12 plays.
    ActionStage()
    {
        harness.signIn();
        record->video_id = QStringLiteral("30001");
        record->upload_user_id = QStringLiteral("10002");
        record->praise_state = QStringLiteral("false");
        record->praise_count = QStringLiteral("0");
        record->attention_state = QStringLiteral("false");
        record->play_total = QStringLiteral("12");
    }
    // The number of replies is kept for each command. A new key in the hash starts at 0, so the
    // first call waits for one reply, and a second call for the same command waits for two.
    bool answered(const QString& command) { return harness.waitForReplies(command, ++asked[command]); }
    QString sentMark(const QString& command)
    {
        return harness.server().last(command)->envelope.value("info").toMap().value("action_mark").toString();
    }

    // Declared first, so the server and the session exist before the actions and buttons and are
    // still there when those are destroyed.
    TestHarness harness;
    QHash<QString, int> asked;
    std::shared_ptr<VideoListModel> record = std::make_shared<VideoListModel>();
    VideoRecordActions actions;
    QSignalSpy changed{&actions, &VideoRecordActions::recordChanged};
    QPushButton likeButton;
    LoadingButton followButton;
};
}

class VideoRecordActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void likesCountUpAndDown()
    {
        ActionStage s;
        s.actions.like(s.record, &s.likeButton);
        // The button is off from the call until the answer, so a second tap cannot send another
        // like in between.
        QVERIFY(!s.likeButton.isEnabled());
        QVERIFY(s.answered("praisevideodo"));
        // The mark sent is the state wanted, the opposite of the one in the record.
        QCOMPARE(s.sentMark("praisevideodo"), QString("true"));
        QVERIFY(s.likeButton.isEnabled());
        QCOMPARE(s.record->praise_state.text(), QString("true"));
        QCOMPARE(s.record->praise_count.text(), QString("1"));
        QCOMPARE(s.changed.size(), 1);

        // The same call on a liked record takes the like back: the mark is false and the count
        // goes from 1 to 0.
        s.actions.like(s.record, &s.likeButton);
        QVERIFY(s.answered("praisevideodo"));
        QCOMPARE(s.sentMark("praisevideodo"), QString("false"));
        QCOMPARE(s.record->praise_state.text(), QString("false"));
        QCOMPARE(s.record->praise_count.text(), QString("0"));

        // A count that is no number counts as 0.
        s.record->praise_count = QStringLiteral("很多");
        // The state is false again after the second call, so this one adds a like: 0 + 1 gives 1.
        s.actions.like(s.record, &s.likeButton);
        QVERIFY(s.answered("praisevideodo"));
        QCOMPARE(s.record->praise_count.text(), QString("1"));
    }

    void aRefusedLikeOrFollowChangesNothingAndSaysWhy()
    {
        ActionStage s;
        DevServer& server = s.harness.server();
        server.overrideCommand("praisevideodo", [](const QVariantMap&) { return CommandReply::fail("操作太频繁"); });
        server.overrideCommand("attentiondo", [](const QVariantMap&) { return CommandReply::fail("关注失败"); });
        s.actions.like(s.record, &s.likeButton);
        QVERIFY(s.answered("praisevideodo"));
        QCOMPARE(AlertCenter::shared().visible().value(0).message, QString("操作太频繁"));
        AlertCenter::shared().pressTitle("确定");
        QVERIFY(s.likeButton.isEnabled());
        QCOMPARE(s.record->praise_count.text(), QString("0"));

        // Given a text beforehand, so that the check below can tell whether the button gets it
        // back after loading.
        s.followButton.setText(QStringLiteral("＋关注"));
        s.actions.follow(s.record, &s.followButton);
        QVERIFY(s.answered("attentiondo"));
        QCOMPARE(AlertCenter::shared().visible().value(0).message, QString("关注失败"));
        QVERIFY(!s.followButton.isLoading());
        QCOMPARE(s.followButton.text(), QString("＋关注"));
        QCOMPARE(s.record->attention_state.text(), QString("false"));
        // Neither refusal may announce a change, since the record still holds what it held before.
        QCOMPARE(s.changed.size(), 0);
    }

    void followFlipsTheUploadersState()
    {
        ActionStage s;
        s.actions.follow(s.record, &s.followButton);
        QVERIFY(s.followButton.isLoading());
        QVERIFY(s.answered("attentiondo"));
        const QVariantMap sent = s.harness.server().last("attentiondo")->envelope.value("info").toMap();
        // The id sent is the uploader's, not the video's. The whole map is compared, so an extra
        // field would fail.
        QCOMPARE(sent, (QVariantMap{{"action_mark", "true"}, {"user_id", "10002"}}));
        QVERIFY(!s.followButton.isLoading());
        QCOMPARE(s.record->attention_state.text(), QString("true"));
        QCOMPARE(s.changed.size(), 1);
    }

    void aPlayIsCountedWithoutASession()
    {
        ActionStage s;
        s.actions.countPlay(s.record);
        QVERIFY(s.answered("addvideoplaycount"));
        const QVariantMap sent = s.harness.server().last("addvideoplaycount")->envelope;
        // The stage is signed in, and yet the token must be left out of this request.
        QVERIFY(!sent.value("base").toMap().contains("lumeko_token"));
        // The new total is the record's own 12 plus 1.
        QCOMPARE(s.record->play_total.text(), QString("13"));
        QCOMPARE(s.changed.size(), 1);

        // A refused count changes nothing and shows nothing.
        s.record->video_id = QStringLiteral("1");
        s.actions.countPlay(s.record);
        QVERIFY(s.answered("addvideoplaycount"));
        QCOMPARE(s.record->play_total.text(), QString("13"));
        QVERIFY(AlertCenter::shared().visible().isEmpty());
    }

    void answersReachTheRecordAfterTheScreenIsGone()
    {
        ActionStage s;
        // Made on the heap, unlike the stage's own members, so that they can be deleted in the
        // middle of the test.
        auto* actions = new VideoRecordActions;
        auto* likeButton = new QPushButton;
        auto* followButton = new LoadingButton;
        actions->like(s.record, likeButton);
        actions->follow(s.record, followButton);
        actions->countPlay(s.record);
        // Deleted while the three answers are still awaited. The handlers must not touch the
        // buttons or the actions object by then; the record is held by shared pointer and can
        // still be written.
        delete likeButton;
        delete followButton;
        delete actions;
        QVERIFY(s.answered("praisevideodo"));
        QVERIFY(s.answered("attentiondo"));
        QVERIFY(s.answered("addvideoplaycount"));
        // The three answers land in the same record, and each has to change its own fields without
        // undoing the others.
        QCOMPARE(s.record->praise_state.text(), QString("true"));
        QCOMPARE(s.record->praise_count.text(), QString("1"));
        QCOMPARE(s.record->attention_state.text(), QString("true"));
        QCOMPARE(s.record->play_total.text(), QString("13"));
    }
};

LUMEKO_TEST(VideoRecordActionsTest)
#include "VideoRecordActionsTest.moc"

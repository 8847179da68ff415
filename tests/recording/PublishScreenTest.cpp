#include "app/routes/AppRoutes.h"
#include "core/model/UserInfoModel.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/session/TextDigests.h"
#include "core/shell/Router.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "people/FriendPickerViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/KeyboardLift.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "recording/ChooseTopicViewController.h"
#include "recording/DraftStore.h"
#include "recording/PublishFinishedViewController.h"
#include "shared/SharedRoutes.h"
#include "tests/recording/PublishStage.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QFile>
#include <QTest>

namespace {
// The friend picker stands in as a plain screen; the test answers for it.
struct ScriptedPicker {
    // Empty until the route is opened, so a test can tell whether the picker was asked for at all
    // and with which settings.
    std::optional<FriendPickerSettings> opened;
    // The handler keeps a pointer to this object, so the object must stay where it is for as long
    // as the route can be opened.
    ScriptedPicker()
    {
        Router::add(SharedRoutes::friendPicker, [this](const FriendPickerSettings& settings) -> ViewController* {
            opened = settings;
            return new PlainScreen(QStringLiteral("选择好友"));
        });
    }
    // The app's routes are registered again here because the handler above must not run once this
    // object is gone.
    ~ScriptedPicker() { AppRoutes::registerAll(); }
};

// Gives the message of the newest alert, or a null string when none is up, so a comparison fails
// cleanly instead of calling last() on an empty list.
QString lastAlert()
{
    const QList<AlertSpec> shown = AlertCenter::shared().visible();
    return shown.isEmpty() ? QString() : shown.last().message;
}
}

// The publish screen's own choices: mentions, the topic chooser and invitations, and the
// answer road, checked through what the server receives.
class PublishScreenTest : public QObject {
    Q_OBJECT
private:
    // Ends the push or pop first and settles afterwards, so that whatever the arriving screen
    // starts is also waited for.
    static void finish(PublishStage& publish)
    {
        publish.stage.road->finishTransition();
        publish.stage.settle();
    }
    // Closes leftover alerts, taps the topic button and returns the chooser, or nullptr when the
    // tap fails or another screen ends up on top. Row 0 is "取消专题", so the wait is for a second
    // row, the first real topic. The outcome of that wait is not returned; callers that need more
    // rows check for them.
    static ChooseTopicViewController* openChooser(PublishStage& publish)
    {
        AlertCenter::shared().dismissAll();
        if (!publish.stage.driver.tap("choiceButton"))
            return nullptr;
        finish(publish);
        auto* chooser = qobject_cast<ChooseTopicViewController*>(publish.stage.road->topViewController());
        if (chooser)
            publish.stage.harness.waitFor([chooser]() { return chooser->rows().size() > 1; });
        return chooser;
    }
    // A finger on the row's name, where the user reads the topic.
    static bool tapTopic(PublishStage& publish, ChooseTopicViewController* chooser, int row)
    {
        // A row for which the table has no cell gives null here, and the helper then reports false
        // instead of tapping.
        TableViewCell* cell = chooser->tableView()->cellForRow(IndexPath::forRow(row));
        if (!cell || !publish.stage.driver.tap(cell, QPoint(40, cell->height() / 2)))
            return false;
        // The tap is followed by a settle, so callers can look for the alert or the way back at
        // once.
        publish.stage.settle();
        return true;
    }

private Q_SLOTS:
    // "@好友" three times over, each time ticking friends by taps and finishing with "完成": the
    // names of each choice are appended, and the last choice that named anyone is sent.
    void mentionsAppendNamesAndAreSent()
    {
        PublishStage publish;
        QVERIFY(publish.typeDescription("hi"));
        // The expected description, grown in step with the screen: "hi", then "hi@A @B " after two
        // friends, then "hi@A @B @C " after the third.
        QString text = QStringLiteral("hi");
        QStringList lastChosen;
        // The last round ticks nobody. It must leave both the text and the earlier choice as they
        // were, so the ids expected at the end are those of the second round, row 2 alone.
        for (const QList<int>& rows : {QList<int>{0, 1}, QList<int>{2}, QList<int>{}}) {
            QVERIFY(publish.stage.driver.tap("mentionButton"));
            // The keyboard closes and the screen goes back down under the picker.
            publish.stage.harness.advance(KeyboardLift::liftMs);
            finish(publish);
            auto* picker = qobject_cast<FriendPickerViewController*>(publish.stage.road->topViewController());
            QVERIFY(picker);
            // Rows up to index 2 are read below, so at least three friends must have arrived
            // first.
            QVERIFY(publish.stage.harness.waitFor([picker]() { return picker->friends().size() >= 3; }));
            publish.stage.settle();
            TableView* table = picker->table();
            QStringList chosen;
            for (int row : rows) {
                // The rectangle is in the coordinates of the table's parent, which is why the
                // point is mapped from parentWidget() and not from the table.
                const QRectF rect = table->rectForRowInParent(IndexPath::forRow(row));
                publish.stage.driver.tapAt(table->parentWidget()->mapTo(table->window(), rect.center().toPoint()));
                text += QStringLiteral("@%1 ").arg(picker->friends().at(row)->user_name.text());
                chosen << picker->friends().at(row)->user_id.text();
            }
            // An empty choice does not overwrite the remembered one, which is the rule the screen
            // is held to after the loop.
            if (!chosen.isEmpty())
                lastChosen = chosen;
            QVERIFY(publish.stage.driver.tap("rightBtn"));
            finish(publish);
            QCOMPARE(publish.stage.road->topViewController(), publish.screen.data());
            QCOMPARE(publish.description(), text);
        }
        // Names pile up in the text but ids do not: each choice that names anyone replaces the
        // list, so the two friends of the first round are no longer in it.
        QCOMPARE(publish.screen->mentionedUsers(), lastChosen);

        QVERIFY(publish.stage.driver.tap("publishButton"));
        QVERIFY(publish.stage.harness.waitForReplies("uploadvideo"));
        const QVariantMap info = publish.stage.harness.server().last("uploadvideo")->envelope.value("info").toMap();
        QCOMPARE(info.value("notify_user").toStringList(), lastChosen);
        // The note travels as base64 of the trimmed text, so the space left after the last mention
        // is not part of what is sent.
        QCOMPARE(info.value("video_note").toString(), TextDigests::base64OfText(text.trimmed()));
        // Without a topic or an invitee the keys are left out of the request altogether, not sent
        // empty.
        QVERIFY(!info.contains("invite_user") && !info.contains("activity_id"));
    }

    // A tap in the description brings the keyboard: the screen moves up so the box lies above
    // it and the bar with "完成" on top of it; "完成" closes the keyboard and the screen returns.
    void theKeyboardLiftsTheDescriptionAndDoneClosesIt_data()
    {
        // The 480-high screen leaves far less room above the keyboard than the 667-high one, so
        // both ends of the lift are tried.
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375 x 667") << QSize(375, 667);
        QTest::newRow("320 x 480") << QSize(320, 480);
    }
    void theKeyboardLiftsTheDescriptionAndDoneClosesIt()
    {
        QFETCH(QSize, screen);
        PublishStage::Options options;
        options.screenSize = screen;
        PublishStage publish(options);
        QWidget* window = &publish.stage.window;
        QWidget* box = publish.stage.driver.find("descriptionBox");
        QVERIFY(box);
        // The box's place before anything moves; the last checks compare with it to show that the
        // screen comes back to exactly where it was.
        const QPoint rest = box->mapTo(window, QPoint(0, 0));
        QVERIFY(publish.stage.driver.tap("textView"));
        // The bar comes up on the keyboard's top edge, not ahead of it.
        QVERIFY(!ScreenDriver::isShown(publish.stage.driver.find("keyboardDone")));
        // Halfway through the slide the bar must already be shown and ride on the panel, while the
        // panel is still short of its final height.
        publish.stage.harness.advance(KeyboardService::slideMs / 2);
        const QWidget* rising = publish.stage.driver.find("keyboardDone");
        const QWidget* panel = window->findChild<QWidget*>("keyboardPanel");
        QVERIFY(ScreenDriver::isShown(rising) && panel);
        // A point at y = height lies just below the bar's last pixel row, so equality with the
        // panel's top means neither a gap nor an overlap.
        QCOMPARE(rising->mapTo(window, QPoint(0, rising->height())).y(), panel->y());
        QVERIFY(panel->y() > window->height() - KeyboardService::height());
        // Lets the rest of the slide and the screen's own lift run out before any final position
        // is measured.
        publish.stage.harness.advance(KeyboardLift::liftMs);
        QVERIFY(KeyboardService::shared().isVisible());
        // QRect::bottom() is top + height - 1: a box at 100 that is 50 high ends at 149. The
        // strict comparison below therefore keeps the last row of the box above the first row of
        // the bar.
        const QRect lifted(box->mapTo(window, QPoint(0, 0)), box->size());
        const int keyboardTop = window->height() - KeyboardService::height();
        QVERIFY2(lifted.top() >= 0 && lifted.bottom() < keyboardTop - KeyboardLift::barHeight,
                 qPrintable(
                     QString("box %1..%2, keyboard at %3").arg(lifted.top()).arg(lifted.bottom()).arg(keyboardTop)));
        QWidget* done = publish.stage.driver.find("keyboardDone");
        QVERIFY(ScreenDriver::isShown(done));
        QCOMPARE(done->mapTo(window, QPoint(0, done->height())).y(), keyboardTop);
        // "发布" lies whole above the bar, where a finger can reach it.
        QWidget* publishButton = publish.stage.driver.find("publishButton");
        // The bar is the parent of the "完成" button, and its top edge, not the button's, is what
        // "发布" has to clear.
        const QRect bar(done->parentWidget()->mapTo(window, QPoint(0, 0)), done->parentWidget()->size());
        const QRect button(publishButton->mapTo(window, QPoint(0, 0)), publishButton->size());
        QVERIFY2(button.bottom() < bar.top(),
                 qPrintable(QString("发布 ends at %1, the bar starts at %2").arg(button.bottom()).arg(bar.top())));
        // Geometry alone would not notice another widget lying over the button; childAt() asks
        // which visible child is really found at that point.
        QCOMPARE(window->childAt(button.center()), publishButton);
        TestHarness::grab(window, QStringLiteral("publish-keyboard-%1x%2").arg(screen.width()).arg(screen.height()));
        QVERIFY(publish.stage.driver.tap("keyboardDone"));
        // The way down takes the same wait as the way up, and only then are the keyboard and the
        // box checked.
        publish.stage.harness.advance(KeyboardLift::liftMs);
        QVERIFY(!KeyboardService::shared().isVisible());
        QCOMPARE(box->mapTo(window, QPoint(0, 0)), rest);
        QVERIFY(!ScreenDriver::isShown(publish.stage.driver.find("keyboardDone")));
    }

    // "@好友" pushes the friend picker with its bar: two friends ticked by taps, "完成", and their
    // names are in the description; back on the publish screen the bar is gone again.
    void theFriendPickerFromHereFinishesWithItsBar()
    {
        PublishStage publish;
        QVERIFY(publish.typeDescription("hi"));
        QVERIFY(publish.stage.driver.tap("mentionButton"));
        finish(publish);
        auto* picker = qobject_cast<FriendPickerViewController*>(publish.stage.road->topViewController());
        QVERIFY(picker);
        // The reply alone does not mean the list is filled; the settle after it lets the picker
        // take the friends in before they are counted.
        QVERIFY(publish.stage.harness.waitForReplies("searchfriend"));
        publish.stage.settle();
        QVERIFY(picker->friends().size() >= 2);
        // The publish screen hides the navigation bar and the picker needs it for "完成", so the bar
        // has to appear with the push and be hidden again after the pop.
        QVERIFY(!publish.stage.road->isNavigationBarHidden());
        QVERIFY(ScreenDriver::isShown(publish.stage.road->navigationBar()));
        TableView* table = picker->table();
        for (int row : {0, 1}) {
            const QRectF rect = table->rectForRowInParent(IndexPath::forRow(row));
            publish.stage.driver.tapAt(table->parentWidget()->mapTo(table->window(), rect.center().toPoint()));
        }
        TestHarness::grab(&publish.stage.window, QStringLiteral("publish-friend-picker"));
        // The names are read while the picker is still on top; the picker pointer is not used
        // after "完成" has sent it away.
        const QString first = picker->friends().at(0)->user_name.text();
        const QString second = picker->friends().at(1)->user_name.text();
        QVERIFY(publish.stage.driver.tap("rightBtn"));
        finish(publish);
        QCOMPARE(publish.stage.road->topViewController(), publish.screen.data());
        // Each mention is "@", the name and one space, so friends A and B give "hi@A @B " with the
        // trailing space still in the box.
        QCOMPARE(publish.description(), QString("hi@%1 @%2 ").arg(first, second));
        QVERIFY(publish.stage.road->isNavigationBarHidden());
    }

    void topicChooserSetsAndClearsTheTopic()
    {
        PublishStage publish;
        // Declared after the stage and so destroyed before it: the app's own routes are back by
        // the time the stage comes down.
        ScriptedPicker picker;
        ChooseTopicViewController* chooser = openChooser(publish);
        QVERIFY(chooser);
        QVERIFY(!publish.stage.road->isNavigationBarHidden());
        QCOMPARE(publish.stage.road->navigationBar()->titleText(), QString("选择参加专题"));
        // The search box is a grey panel round its icon and field.
        const auto* box = chooser->view()->findChild<QWidget*>("searchBox");
        QVERIFY(box);
        // The whole window is grabbed and one pixel is read two points in from the panel's left
        // edge at half its height, where the panel's own colour should show.
        const QImage shown = box->window()->grab().toImage();
        QCOMPARE(shown.pixelColor(box->mapTo(box->window(), QPoint(2, box->height() / 2))), Look::pageGrey);
        DevServer& server = publish.stage.harness.server();
        TableView* table = chooser->tableView();
        // Two points in window coordinates, 60 in from the table's top and bottom at half its
        // width. Drags between them scroll by almost one table height.
        const QPoint high = table->mapTo(table->window(), QPoint(table->width() / 2, 60));
        const QPoint low = table->mapTo(table->window(), QPoint(table->width() / 2, table->height() - 60));
        // A pull-down asks for the first page again.
        const int firstAsked = server.count("searchactivity");
        publish.stage.driver.drag(high, high + QPoint(0, 200));
        // Gives the table time to come to rest after the drag before the reply is waited for.
        publish.stage.harness.advance(1000);
        QVERIFY(publish.stage.harness.waitForReplies("searchactivity", firstAsked + 1));
        // Pages are counted from zero, and the index is sent as text.
        QCOMPARE(server.last("searchactivity")->envelope.value("info").toMap().value("page_index"), QVariant("0"));
        publish.stage.settle();
        // Pull-ups ask for the next pages until one comes back empty.
        for (int before = -1, page = 1; before != int(chooser->rows().size()); ++page) {
            // Holds the row count from before this pull; the loop ends when a round adds nothing.
            // Starting from -1 makes the first round run in any case. With 21 rows, then 26, then
            // 26 again, pages 1 and 2 are asked for and the loop stops.
            before = int(chooser->rows().size());
            const int asked = server.count("searchactivity");
            // One drag may not reach the end of the list, so drags repeat until a new request goes
            // out. The bound of 40 keeps a table that never asks from hanging the test; the wait
            // after the loop fails instead.
            for (int i = 0; i < 40 && server.count("searchactivity") == asked; ++i) {
                publish.stage.driver.drag(low, high);
                publish.stage.harness.advance(1000);
            }
            QVERIFY(publish.stage.harness.waitForReplies("searchactivity", asked + 1));
            QCOMPARE(server.last("searchactivity")->envelope.value("info").toMap().value("page_index"),
                     QVariant(QString::number(page)));
            publish.stage.settle();
        }
        // Topic 21 (row 21 after "取消专题") came with the second page.
        QVERIFY(chooser->rows().size() > 21);
        // Back to the top by pulls downwards.
        for (int i = 0; i < 40 && table->contentOffset().y() > table->minimumOffset().y(); ++i) {
            // Here the drags run from top to bottom, and the loop stops once the offset is back at
            // its minimum.
            publish.stage.driver.drag(high, low);
            publish.stage.harness.advance(1000);
        }
        // The last pull can go past the top and ask for the first page again, so the rows are read
        // only when no request is under way.
        QVERIFY(publish.stage.harness.waitFor([]() { return TestHarness::requestsUnderWay() == 0; }));
        publish.stage.harness.advance(1000);
        publish.stage.settle();
        // Reloading and adding pages must not bring in the "取消专题" row a second time, so its copies
        // are counted over the whole list.
        int cancels = 0;
        for (const auto& row : chooser->rows())
            cancels += row->activity_name.text() == QString("取消专题");
        QCOMPARE(cancels, 1);
        QCOMPARE(chooser->rows().first()->activity_name.text(), QString("取消专题"));
        // Copied now, because these are compared after the chooser has been popped.
        const QString topicId = chooser->rows().at(1)->activity_id.text();
        const QString topicName = chooser->rows().at(1)->activity_name.text();

        // "不邀请": back with the topic and its alert.
        QVERIFY(tapTopic(publish, chooser, 1));
        // Tapping a topic does not go back at once; it first raises an alert that asks about
        // inviting, and the button pressed there decides the way.
        QCOMPARE(AlertCenter::shared().visible().last().title, QString("提示"));
        QVERIFY(AlertCenter::shared().pressTitle("不邀请"));
        finish(publish);
        QCOMPARE(publish.stage.road->topViewController(), publish.screen.data());
        QCOMPARE(lastAlert(), QString("您已选择了 %1专题").arg(topicName));
        QCOMPARE(publish.screen->activityId(), topicId);

        // "邀请": the picker opens; its friend comes back as "mygoodfrend".
        chooser = openChooser(publish);
        // This is a newly opened chooser, and row 1 is again the first topic, so the id and name
        // saved above still hold.
        QVERIFY(tapTopic(publish, chooser, 1));
        QVERIFY(AlertCenter::shared().pressTitle("邀请"));
        finish(publish);
        // Set only by the scripted route, so this shows that "邀请" went through the router.
        QVERIFY(picker.opened);
        QCOMPARE(picker.opened->opener, FriendPickerSettings::Opener::TopicChooser);
        // The plain screen cannot pick anyone, so the test pops back to the publish screen itself
        // and then posts the notification that carries the chosen friend.
        publish.stage.road->popToViewController(publish.screen, false);
        NotificationCenter::shared().post("mygoodfrend", {},
                                          {{"textOne", QVariantMap{{"user_id", "31"}, {"user_name", "D"}}}});
        publish.stage.settle();
        QCOMPARE(lastAlert(), QString("您已邀请了 D 参加 %1专题").arg(topicName));
        // The invitee is kept as a list of user ids, here with the one id from the notification.
        QCOMPARE(publish.screen->invitedUsers(), QStringList{"31"});

        // The invitation's alert is closed first, because publishing needs a tap on the screen's
        // own button.
        AlertCenter::shared().dismissAll();
        QVERIFY(publish.publishWith("go"));
        QVERIFY(publish.stage.harness.waitForReplies("uploadvideo"));
        const QVariantMap info = publish.stage.harness.server().last("uploadvideo")->envelope.value("info").toMap();
        QCOMPARE(info.value("activity_id").toString(), topicId);
        QCOMPARE(info.value("invite_user").toStringList(), QStringList{"31"});
    }

    void cancellingTheTopicClearsTopicAndInvitee()
    {
        PublishStage publish;
        TopicModel topic;
        topic.activity_id = "5";
        topic.activity_name = "跑步";
        // The topic is handed over directly, without the chooser, as this test is about taking it
        // away again.
        publish.screen->topicChosen(topic, true);
        // A plain screen goes on top and comes off again, so the publish screen has been left and
        // returned to before the invitation arrives, as it is with a real picker.
        publish.stage.road->pushViewController(new ViewController, false);
        finish(publish);
        publish.stage.road->popViewController(false);
        finish(publish);
        NotificationCenter::shared().post("mygoodfrend", {},
                                          {{"textOne", QVariantMap{{"user_id", "31"}, {"user_name", "D"}}}});
        // The invitee is stored as soon as the notification is handled, before its alert is up.
        QCOMPARE(publish.screen->invitedUsers(), QStringList{"31"});
        // The invitation's alert comes a moment later; the user closes it first.
        publish.stage.harness.advance(1000);
        QVERIFY(AlertCenter::shared().pressTitle("确定"));
        ChooseTopicViewController* chooser = openChooser(publish);
        QVERIFY(chooser);
        // Row 0 is "取消专题". No question about inviting follows it, and the chooser leads straight
        // back.
        QVERIFY(tapTopic(publish, chooser, 0));
        finish(publish);
        QCOMPARE(publish.stage.road->topViewController(), publish.screen.data());
        // Topic and invitee must go together: an id left in the list would still be sent as an
        // invitation with no topic to go with it.
        QVERIFY(publish.screen->activityId().isEmpty());
        QVERIFY(publish.screen->invitedUsers().isEmpty());
    }

    void answerRoadReportsItsOutcome_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("published") << false;
        QTest::newRow("refused") << true;
    }
    void answerRoadReportsItsOutcome()
    {
        QFETCH(bool, refused);
        const MyQuestionModel question = PublishStage::questionAskedHoursAgo(2);
        PublishStage::Options options;
        options.question = question;
        // The star's account, since it is the star who answers a question.
        options.mobile = QStringLiteral("13900139000");
        PublishStage publish(options);
        // Listening starts before anything is published, so the count and order of notifications
        // below are complete.
        publish.listen({"MakeVideoPop", "questionUploadResult"});
        QVERIFY(publish.screen->isAnswerMode());
        // A widget counts as visible only if all its parents are, so the two checks together show
        // that "发布" does not sit inside the hidden bottom view.
        QVERIFY(!publish.screen->findChild<QWidget*>("bottomView")->isVisible());
        QVERIFY(publish.screen->findChild<QWidget*>("publishButton")->isVisible());
        if (refused)
            publish.stage.harness.server().overrideCommand("uploadanswervideo", [](const QVariantMap&) {
                return CommandReply::fail("问题已被回答");
            });

        QVERIFY(publish.publishWith(""));
        // A published answer posts one notification and a refused one posts two, so the number
        // waited for depends on the row.
        QVERIFY(publish.stage.harness.waitFor([&]() { return publish.posted.size() == (refused ? 2 : 1); }));
        const auto sent = publish.stage.harness.server().last("uploadanswervideo");
        QVERIFY(sent);
        QCOMPARE(sent->envelope.value("info").toMap().value("question_id").toString(), QString("41001"));
        // An empty description leaves the note's key out of the request.
        QVERIFY(!sent->envelope.value("info").toMap().contains("video_note"));
        // The time is sent as text in milliseconds. The expected value is the clock plus 28800 s,
        // which is eight hours, as the server's times are UTC+8.
        const qint64 time = sent->envelope.value("base").toMap().value("time").toString().toLongLong();
        QCOMPARE(time, Clock::current().nowMs() + 28800 * 1000);
        QVERIFY(!QFile::exists(AppFilePaths::answeringQuestion()));

        // In both outcomes the result is the last notification, and its object is a map.
        const QVariantMap result = publish.posted.last().object.toMap();
        QCOMPARE(publish.posted.last().name, QString("questionUploadResult"));
        // The flag is true when the upload was refused and false when it was published, so it must
        // not be read as success.
        QCOMPARE(result.value("uploadResult").toBool(), refused);
        // 19 characters is the length of a date and time such as "2026-01-01 12:00:00".
        QCOMPARE(result.value("upLoadTime").toString().size(), 19);
        const QList<DraftModel> drafts = DraftStore::read();
        // A published answer marks the question answered on the server and leaves no draft; the
        // checks after this block hold for a refusal only.
        if (!refused) {
            QVERIFY(publish.stage.harness.server().data().catalogue().isAnswered("41001"));
            QVERIFY(drafts.isEmpty());
            return;
        }
        // The order matters as well as the names: the pop-up notification comes before the result.
        QCOMPARE(publish.postedNames(), QStringList({"MakeVideoPop", "questionUploadResult"}));
        QCOMPARE(drafts.size(), 1);
        QVERIFY(drafts.first().fromQuestion.boolValue());
        QVERIFY(drafts.first().failedUpload.boolValue());
        // The draft's date is worked out from the question's time and the present clock, so the
        // same function is called here instead of writing out a date.
        QCOMPARE(drafts.first().recordDateTime(),
                 DraftModel::recordDateFor(true, question.question_time.text(), Clock::current().now()));
    }
};

// The moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
LUMEKO_TEST(PublishScreenTest)
#include "PublishScreenTest.moc"

#include "app/routes/AppRoutes.h"
#include "core/model/UserInfoModel.h"
#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "playback/PlaybackRoutes.h"
#include "recording/ChooseTopicViewController.h"
#include "recording/DraftStore.h"
#include "recording/PublishFinishedViewController.h"
#include "tests/recording/PublishStage.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTest>

namespace {
std::shared_ptr<UserInfoModel> friendNamed(const QString& id, const QString& name)
{
    auto user = std::make_shared<UserInfoModel>();
    user->user_id = id;
    user->user_name = name;
    return user;
}

// The friend picker stands in as a plain screen; the test answers for it.
struct ScriptedPicker {
    std::optional<FriendPickerSettings> opened;
    ScriptedPicker()
    {
        Router::add(PlaybackRoutes::friendPicker, [this](const FriendPickerSettings& settings) -> ViewController* {
            opened = settings;
            return new PlainScreen(QStringLiteral("选择好友"));
        });
    }
    ~ScriptedPicker() { AppRoutes::registerAll(); }
};

QString lastAlert()
{
    const QList<AlertSpec> shown = AlertCenter::shared().visible();
    return shown.isEmpty() ? QString() : shown.last().message;
}

MyQuestionModel questionAskedHoursAgo(double hours)
{
    MyQuestionModel question;
    question.comefromQuestion = true;
    question.question_id = "q-77";
    question.question_text = "怎么练核心？";
    question.question_time =
        Clock::current().now().addSecs(qint64(-hours * 3600)).toLocalTime().toString("yyyy-MM-dd HH:mm:ss") + ".0";
    question.question_indexPath = IndexPath::forRow(3);
    return question;
}
}

// The publish screen's own choices: mentions, the topic chooser and invitations, and the
// answer road, checked through what the server receives.
class PublishScreenTest : public QObject {
    Q_OBJECT
private:
    static void finish(PublishStage& publish)
    {
        publish.stage.road->finishTransition();
        publish.stage.settle();
    }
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
    static bool tapTopic(PublishStage& publish, ChooseTopicViewController* chooser, int row)
    {
        chooser->tableView()->tapRow(IndexPath::forRow(row));
        publish.stage.settle();
        return true;
    }

private Q_SLOTS:
    void mentionsAppendNamesAndAreSent()
    {
        PublishStage publish;
        ScriptedPicker picker;
        QVERIFY(publish.stage.driver.type("textView", "hi"));
        for (const auto& [friends, text] :
             {std::pair{QList{friendNamed("11", "A"), friendNamed("12", "B")}, QString("hi@A @B ")},
              std::pair{QList{friendNamed("15", "E")}, QString("hi@A @B @E ")}}) {
            QVERIFY(publish.stage.driver.tap("mentionButton"));
            finish(publish);
            QVERIFY(picker.opened && picker.opened->delegate == publish.screen.data());
            publish.screen->friendsChosen(friends);
            publish.stage.road->popToViewController(publish.screen, false);
            finish(publish);
            QCOMPARE(publish.description(), text);
        }
        QCOMPARE(publish.screen->mentionedUsers(), QStringList{"15"});
        publish.screen->friendsChosen({});
        QCOMPARE(publish.description(), QString("hi@A @B @E "));

        QVERIFY(publish.stage.driver.tap("publishButton"));
        QVERIFY(publish.stage.harness.waitForReplies("uploadvideo"));
        const QVariantMap info = publish.stage.harness.server().last("uploadvideo")->envelope.value("info").toMap();
        QCOMPARE(info.value("notify_user").toStringList(), QStringList{"15"});
        QCOMPARE(info.value("video_note").toString(), Session::base64OfText("hi@A @B @E"));
        QVERIFY(!info.contains("invite_user") && !info.contains("activity_id"));
    }

    void topicChooserSetsAndClearsTheTopic()
    {
        PublishStage publish;
        ScriptedPicker picker;
        ChooseTopicViewController* chooser = openChooser(publish);
        QVERIFY(chooser);
        QVERIFY(!publish.stage.road->isNavigationBarHidden());
        QCOMPARE(publish.stage.road->navigationBar()->titleText(), QString("选择参加专题"));
        for (int before = -1; before != int(chooser->rows().size());) {
            before = int(chooser->rows().size());
            chooser->loadNextPage();
            QVERIFY(publish.stage.harness.waitForReplies("searchactivity", chooser->pageIndex() + 1));
            publish.stage.settle();
        }
        QVERIFY(chooser->rows().size() > 1);
        int cancels = 0;
        for (const auto& row : chooser->rows())
            cancels += row->activity_name.text() == QString("取消专题");
        QCOMPARE(cancels, 1);
        QCOMPARE(chooser->rows().first()->activity_name.text(), QString("取消专题"));
        const QString topicId = chooser->rows().at(1)->activity_id.text();
        const QString topicName = chooser->rows().at(1)->activity_name.text();

        // "不邀请": back with the topic and its alert.
        QVERIFY(tapTopic(publish, chooser, 1));
        QCOMPARE(AlertCenter::shared().visible().last().title, QString("提示"));
        QVERIFY(AlertCenter::shared().pressTitle("不邀请"));
        finish(publish);
        QCOMPARE(publish.stage.road->topViewController(), publish.screen.data());
        QCOMPARE(lastAlert(), QString("您已选择了 %1专题").arg(topicName));
        QCOMPARE(publish.screen->activityId(), topicId);

        // "邀请": the picker opens; its friend comes back as "mygoodfrend".
        chooser = openChooser(publish);
        QVERIFY(tapTopic(publish, chooser, 1));
        QVERIFY(AlertCenter::shared().pressTitle("邀请"));
        finish(publish);
        QVERIFY(picker.opened);
        QCOMPARE(picker.opened->isComeFromChooseTopic, QString("YES"));
        publish.stage.road->popToViewController(publish.screen, false);
        NotificationCenter::defaultCenter().post("mygoodfrend", {},
                                                 {{"textOne", QVariantMap{{"user_id", "31"}, {"user_name", "D"}}}});
        publish.stage.settle();
        QCOMPARE(lastAlert(), QString("您已邀请了 D 参加 %1专题").arg(topicName));
        QCOMPARE(publish.screen->invitedUsers(), QStringList{"31"});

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
        publish.screen->topicChosen(topic, "YES");
        publish.stage.road->pushViewController(new ViewController, false);
        finish(publish);
        publish.stage.road->popViewController(false);
        finish(publish);
        NotificationCenter::defaultCenter().post("mygoodfrend", {},
                                                 {{"textOne", QVariantMap{{"user_id", "31"}, {"user_name", "D"}}}});
        QCOMPARE(publish.screen->invitedUsers(), QStringList{"31"});
        ChooseTopicViewController* chooser = openChooser(publish);
        QVERIFY(chooser);
        QVERIFY(tapTopic(publish, chooser, 0));
        finish(publish);
        QCOMPARE(publish.stage.road->topViewController(), publish.screen.data());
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
        const MyQuestionModel question = questionAskedHoursAgo(2);
        PublishStage::Options options;
        options.question = question;
        PublishStage publish(options);
        publish.listen({"MakeVideoPop", "questionUploadResult"});
        QVERIFY(publish.screen->isAnswerMode());
        QVERIFY(!publish.screen->findChild<QWidget*>("bottomView")->isVisible());
        QVERIFY(publish.screen->findChild<QWidget*>("publishButton")->isVisible());
        if (refused)
            publish.stage.harness.server().overrideCommand("uploadanswervideo", [](const QVariantMap&) {
                return DevServer::fail("问题已被回答");
            });

        QVERIFY(publish.publishWith(""));
        QVERIFY(publish.stage.harness.waitFor([&]() { return publish.posted.size() == (refused ? 2 : 1); }));
        const auto sent = publish.stage.harness.server().last("uploadanswervideo");
        QVERIFY(sent);
        QCOMPARE(sent->envelope.value("info").toMap().value("question_id").toString(), QString("q-77"));
        QVERIFY(!sent->envelope.value("info").toMap().contains("video_note"));
        const qint64 time = sent->envelope.value("base").toMap().value("time").toString().toLongLong();
        QCOMPARE(time, Clock::current().nowMs() + 28800 * 1000);
        QVERIFY(!QFile::exists(Session::answeringQuestionPath()));

        const QVariantMap result = publish.posted.last().object.toMap();
        QCOMPARE(publish.posted.last().name, QString("questionUploadResult"));
        QCOMPARE(result.value("uploadResult").toBool(), refused);
        QCOMPARE(result.value("upLoadTime").toString().size(), 19);
        const QList<DraftModel> drafts = DraftStore::read();
        if (!refused) {
            QVERIFY(publish.stage.harness.server().data().catalogue().isAnswered("q-77"));
            QVERIFY(drafts.isEmpty());
            return;
        }
        QCOMPARE(publish.postedNames(), QStringList({"MakeVideoPop", "questionUploadResult"}));
        QCOMPARE(drafts.size(), 1);
        QVERIFY(drafts.first().fromQuestion.boolValue());
        QVERIFY(drafts.first().failedUpload.boolValue());
        QCOMPARE(drafts.first().recordDateTime(),
                 DraftModel::recordDateFor(true, question.question_time.text(), Clock::current().now()));
    }
};

LUMEKO_TEST(PublishScreenTest)
#include "PublishScreenTest.moc"

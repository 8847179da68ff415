/*
 * Walks through the publish screen, its upload overlay, the topic chooser, the cover picker and
 * the finished screen, and saves a picture of the window at each stop. Both tests run once for
 * each screen size. The steps share one stage, so each screen is left again before the next is
 * opened. No picture is compared with an earlier one; the checks only make sure that the walk
 * reached the screen it means to show.
 */
#include "platform/ui/TextView.h"
#include "recording/ChooseTopicViewController.h"
#include "recording/PublishFinishedViewController.h"
#include "recording/UploadOverlayView.h"
#include "tests/recording/PublishStage.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

// Pictures of the publishing screens at both phone sizes, for people to look at.
class PublishGrabsTest : public QObject {
    Q_OBJECT
private:
    // A 375 by 667 screen gives "-375x667", which keeps the pictures of the two sizes from
    // overwriting each other.
    static QString suffix(QSize screen) { return QStringLiteral("-%1x%2").arg(screen.width()).arg(screen.height()); }
    static void grab(PublishStage& publish, const QString& name, QSize screen)
    {
        // Both the navigation and the window can be in mid-transition, and a picture taken then
        // would show two screens at once.
        publish.stage.road->finishTransition();
        publish.stage.window.finishTransition();
        // What the screen reads on the pool may start more reading there (the picker's frames).
        publish.stage.settle();
        publish.stage.settle();
        TestHarness::grab(&publish.stage.window, name + suffix(screen));
    }
    static PublishStage::Options options(QSize screen)
    {
        PublishStage::Options options;
        options.clip.uprightSize = QSize(320, 180);
        options.screenSize = screen;
        return options;
    }

private Q_SLOTS:
    void grabThePublishScreens_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void grabThePublishScreens()
    {
        QFETCH(QSize, screen);
        PublishStage publish(options(screen));
        QVERIFY(publish.typeDescription("5 km"));
        publish.screen->findChild<TextView*>("textView")->setText("周末的五公里");
        QVERIFY(publish.closeKeyboard());
        grab(publish, "publish", screen);

        // The overlay is set and shown by hand, with no upload running, so the picture has the
        // same progress on every run.
        publish.screen->overlay()->setFraction(0.42f);
        publish.screen->overlay()->show();
        publish.screen->overlay()->raise();
        grab(publish, "publish-uploading", screen);
        publish.screen->overlay()->hide();

        QVERIFY(publish.stage.driver.tap("choiceButton"));
        publish.stage.road->finishTransition();
        // Without the server's reply the chooser would be pictured before its topics came.
        QVERIFY(publish.stage.harness.waitForReplies("searchactivity"));
        grab(publish, "topic-chooser", screen);
        publish.stage.road->popToViewController(publish.screen, false);
        publish.stage.road->finishTransition();

        QVERIFY(publish.stage.driver.tap("cutImage"));
        grab(publish, "cover-picker", screen);
        QVERIFY(publish.stage.driver.tap("cancelButton"));
        publish.stage.window.finishTransition();

        // Built directly instead of by publishing, so its cover, text and id are given here.
        auto* finish = new PublishFinishedViewController;
        finish->setCover(publish.screen->cover());
        finish->setVideoText("周末的五公里");
        finish->setVideoId("1001");
        publish.stage.road->pushViewController(finish, false);
        grab(publish, "publish-finished", screen);
    }

    // Qt finds the rows by the test's name with "_data" added, so this forwards to the same two
    // sizes.
    void grabTheAnswerScreen_data() { grabThePublishScreens_data(); }
    void grabTheAnswerScreen()
    {
        QFETCH(QSize, screen);
        PublishStage::Options answer = options(screen);
        MyQuestionModel question;
        // The question turns the publish screen into its answer form, which is checked before the
        // picture is taken.
        question.comefromQuestion = true;
        question.question_id = "q-1";
        answer.question = question;
        PublishStage publish(answer);
        QVERIFY(publish.screen->isAnswerMode());
        grab(publish, "publish-answer", screen);
    }
};

LUMEKO_TEST(PublishGrabsTest)
#include "PublishGrabsTest.moc"

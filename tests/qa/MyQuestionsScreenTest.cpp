#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/MainNavigationController.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "qa/AskMeTableViewCell.h"
#include "qa/MyQuestionsViewController.h"
#include "qa/QuestionSegmentCollectionViewCell.h"
#include "qa/QuestionSegmentView.h"
#include "tests/qa/QaStage.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
const QString star = QStringLiteral("13900139000");

// The own Q&A screen pushed over a plain root, as the mine tab opens it, or presented for a
// notice as the notice router does.
struct ScreenStage {
    QaStage stage;
    MyQuestionsViewController* screen = new MyQuestionsViewController;

    explicit ScreenStage(const QString& mobile = star, QSize size = {}) : stage(mobile, size)
    {
        MessagingClient::resetForTesting();
        stage.nav = new MainNavigationController(new BaseViewController);
        stage.window.setRootViewController(stage.nav);
        stage.finishTransitions();
    }
    ~ScreenStage() { MessagingClient::resetForTesting(); }
    void push()
    {
        stage.nav->pushViewController(screen, false);
        stage.finishTransitions();
    }
    void presentForNotice(int pushType)
    {
        screen->setPresentedModally(true);
        screen->setQuestionPushType(pushType);
        stage.nav->presentViewController(new NavigationController(screen), false);
        stage.finishTransitions();
    }
    bool waitForList(int type, int count = 1)
    {
        return stage.harness.waitFor([=, this] { return screen->list(type).records().size() >= count; });
    }
    AskMeTableViewCell* askMeRow(int row)
    {
        screen->table()->scrollToRow(IndexPath(0, row), TableView::ScrollPosition::Top, false);
        return qobject_cast<AskMeTableViewCell*>(screen->table()->cellForRow(IndexPath(0, row)));
    }
    void tapTab(int index) { stage.tap(screen->questionView()->cell(index)); }
};
}

class MyQuestionsScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theTabsFollowTheAnswerRight_data()
    {
        QTest::addColumn<QString>("answerDroit");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("firstCommand");
        QTest::newRow("0") << "0" << QStringList{"我问的", "围观的"} << "getquestiontovip";
        QTest::newRow("1") << "1" << QStringList{"问我的", "我问的", "围观的"} << "getquestionfromuser";
        QTest::newRow("absent") << "" << QStringList{"问我的", "我问的", "围观的"} << "getquestionfromuser";
    }
    void theTabsFollowTheAnswerRight()
    {
        QFETCH(QString, answerDroit);
        QFETCH(QStringList, titles);
        QFETCH(QString, firstCommand);
        ScreenStage s;
        Session::shared().sessionModel().answer_droit = answerDroit;
        s.push();
        QCOMPARE(s.screen->tabTitles(), titles);
        QVERIFY(s.stage.harness.waitForReplies(firstCommand));
        if (answerDroit == "0")
            QCOMPARE(s.stage.harness.server().count("getquestionfromuser"), 0);
    }

    void aTabIsRequestedOnItsFirstVisitOnly()
    {
        ScreenStage s;
        s.push();
        QVERIFY(s.waitForList(MyQuestionsViewController::AskedOfMe));
        s.tapTab(2);
        QVERIFY(s.waitForList(MyQuestionsViewController::WatchedAnswers));
        s.tapTab(0);
        s.tapTab(2);
        s.stage.harness.settle();
        QCOMPARE(s.stage.pagesAsked("getquestionbywatched"), QStringList{"0"});
        QCOMPARE(s.stage.pagesAsked("getquestionfromuser"), QStringList{"0"});
    }

    // Every own list opens the real detail for an answered row, tapped on its question text;
    // the detail asks the server for that question.
    void anAnsweredRowOpensTheDetail_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("问我的") << star << "问我的" << int(MyQuestionsViewController::AskedOfMe)
                                << "questionContentLabel";
        QTest::newRow("我问的") << QString("13800138000") << "我问的" << int(MyQuestionsViewController::MyQuestions)
                                << "questionTitleLabel";
        QTest::newRow("围观的") << QString("13800138000") << "围观的" << int(MyQuestionsViewController::WatchedAnswers)
                                << "questionTitleLabel";
    }
    void anAnsweredRowOpensTheDetail()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, tab);
        QFETCH(int, type);
        QFETCH(QString, text);
        ScreenStage s(mobile);
        s.push();
        s.tapTab(int(s.screen->tabTitles().indexOf(tab)));
        QVERIFY(s.waitForList(type));
        s.stage.harness.settle();
        const MyQuestionPage& records = s.screen->list(type).records();
        int row = 0;
        while (row < int(records.size()) && records.at(row).question_state != QLatin1String("10"))
            ++row;
        QVERIFY(row < int(records.size()));
        const QString questionId = records.at(row).question_id.text();
        s.screen->table()->scrollToRow(IndexPath(0, row), TableView::ScrollPosition::Top, false);
        TableViewCell* cell = s.screen->table()->cellForRow(IndexPath(0, row));
        QVERIFY(cell);
        auto* label = cell->findChild<QLabel*>(text);
        QVERIFY(label && label->isVisible());
        const int asked = s.stage.harness.server().count("getquestioninfo");
        QVERIFY(s.stage.tap(label));
        s.stage.finishTransitions();
        QCOMPARE(s.stage.nav->topViewController()->metaObject()->className(), "QuestionDetailViewController");
        QVERIFY(s.stage.harness.waitForReplies("getquestioninfo", asked + 1));
        QCOMPARE(s.stage.harness.server()
                     .last("getquestioninfo")
                     ->envelope.value("info")
                     .toMap()
                     .value("question_id")
                     .toString(),
                 questionId);
    }

    void aQuestionPastItsWindowExpiresInsteadOfOpening()
    {
        ScreenStage s;
        s.push();
        QVERIFY(s.waitForList(MyQuestionsViewController::AskedOfMe));
        // Row 0 was asked 2 hours ago: 45 more make 47.
        s.stage.harness.advance(45LL * 3600 * 1000);
        s.stage.tap(s.askMeRow(0)->answerBtn());
        QVERIFY(!s.stage.window.presentedViewController());
        QVERIFY(!QFile::exists(AppFilePaths::answeringQuestion()));
        QCOMPARE(s.askMeRow(0)->answerBtn()->text(), QString("已过期"));
    }

    void anAnswerNoticeOpensOnMyQuestions()
    {
        ScreenStage s(QStringLiteral("13800138000"));
        s.presentForNotice(1);
        QVERIFY(s.stage.harness.waitForReplies("getuserinfo"));
        QVERIFY(s.waitForList(MyQuestionsViewController::MyQuestions));
        QCOMPARE(s.screen->questionType(), int(MyQuestionsViewController::MyQuestions));
        QCOMPARE(s.stage.harness.server().count("getuserinfo"), 1);
        QCOMPARE(s.stage.harness.server().count("getquestionfromuser"), 0);
        s.screen->goBack();
        s.stage.finishTransitions();
        QVERIFY(!s.stage.window.presentedViewController());
    }

    void leavingClearsTheUnreadCountsOfTheListShown_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("cleared");
        QTest::newRow("three tabs, 问我的") << star << 0 << QStringList{"pmsgvipreceivequestion"};
        QTest::newRow("three tabs, 我问的") << star << 1 << QStringList{"pmsgvipanswervip"};
        QTest::newRow("three tabs, 围观的") << star << 2 << QStringList{};
        QTest::newRow("two tabs, 围观的") << QString("13800138000") << 1 << QStringList{"pmsgvipansweruser"};
    }
    void leavingClearsTheUnreadCountsOfTheListShown()
    {
        QFETCH(QString, mobile);
        QFETCH(int, tab);
        QFETCH(QStringList, cleared);
        ScreenStage s(mobile);
        const QStringList kinds{"pmsgvipreceivequestion", "pmsgvipanswervip", "pmsgvipansweruser"};
        MessagingClient& messaging = MessagingClient::shared();
        s.push();
        if (tab > 0)
            s.tapTab(tab);
        // Set after the tap: tapping a tab clears the one left behind by itself.
        for (const QString& kind : kinds)
            messaging.setUnreadCountForTesting(kind, 3);
        s.stage.nav->popViewController(false);
        s.stage.finishTransitions();
        for (const QString& kind : kinds)
            QCOMPARE(messaging.getUnreadCount(1, kind), cleared.contains(kind) ? 0 : 3);
    }

    void grabs_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("three tabs 375x667") << star << QSize(375, 667);
        QTest::newRow("three tabs 320x480") << star << QSize(320, 480);
        QTest::newRow("two tabs 375x667") << QString("13800138000") << QSize(375, 667);
        QTest::newRow("two tabs 320x480") << QString("13800138000") << QSize(320, 480);
    }
    void grabs()
    {
        QFETCH(QString, mobile);
        QFETCH(QSize, screen);
        ScreenStage s(mobile, screen);
        s.push();
        QVERIFY(s.stage.harness.waitFor([&] { return s.screen->list(s.screen->questionType()).records().size() > 0; }));
        s.stage.harness.settle();
        const QString name = QString("my-questions-%1-tabs-%2x%3")
                                 .arg(s.screen->tabTitles().size())
                                 .arg(screen.width())
                                 .arg(screen.height());
        QVERIFY(!TestHarness::grab(&s.stage.window, name).isEmpty());
    }
};

LUMEKO_TEST(MyQuestionsScreenTest)

#include "MyQuestionsScreenTest.moc"

#include "core/model/MyQuestionModel.h"
#include "platform/foundation/Clock.h"
#include "platform/services/MessagingClient.h"
#include "qa/AskMeTableViewCell.h"
#include "qa/MyQuestionTableViewCell.h"
#include "qa/QuestionSegmentCollectionViewCell.h"
#include "qa/QuestionSegmentView.h"
#include "qa/RowOpacity.h"
#include "recording/DraftStore.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QTest>
#include <QTimeZone>

namespace {
struct Choices : QuestionSegmentViewDelegate {
    QList<int> chosen;
    void selectQuestionSegment(const QuestionSegmentModel&, int index) override { chosen.append(index); }
};

// The segment bar over the width of the screen, in a window the user can tap.
struct BarStage {
    TestHarness harness;
    QWidget window;
    QuestionSegmentView* bar = new QuestionSegmentView(&window);
    ScreenDriver driver{&window};
    BarStage()
    {
        MessagingClient::resetForTesting();
        window.resize(375, 100);
        bar->setGeometry(0, 0, 375, QuestionSegmentView::itemHeight);
        window.show();
    }
    ~BarStage() { MessagingClient::resetForTesting(); }
};

MyQuestionModel question(const QString& state, const QVariantMap& more = {})
{
    const QDateTime askedAt = Clock::current().now().addSecs(-3600).toTimeZone(QTimeZone(8 * 3600));
    MyQuestionModel model;
    model.setValuesForKeysWithDictionary({{"question_id", "40001"},
                                          {"question_text", "冬天晨跑需要注意什么"},
                                          {"question_time", askedAt.toString("yyyy-MM-dd HH:mm:ss") + ".0"},
                                          {"question_state", state},
                                          {"user_name", "陈跑跑"},
                                          {"user_type", "1"}});
    model.setValuesForKeysWithDictionary(more);
    return model;
}

void storeAnswerDraft(const QString& questionId, bool failed)
{
    DraftModel other;
    other.fileName = QStringLiteral("plain.mp4");
    DraftModel answer;
    answer.fileName = QStringLiteral("answer.mp4");
    answer.question_id = questionId;
    answer.failedUpload = RecordValue(QVariant(failed));
    QVERIFY(DraftStore::write({other, answer}));
}
}

class MyQuestionRowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theBadgeShowsTheUnreadCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("0") << 0 << false << "0" << 14;
        QTest::newRow("unknown") << -1 << false << "0" << 14;
        QTest::newRow("1") << 1 << true << "1" << 14;
        QTest::newRow("9") << 9 << true << "9" << 14;
        QTest::newRow("10") << 10 << true << "10" << 18;
        QTest::newRow("99") << 99 << true << "99" << 18;
        QTest::newRow("100") << 100 << true << "..." << 18;
    }
    void theBadgeShowsTheUnreadCount()
    {
        QFETCH(int, count);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(int, width);
        BarStage stage;
        MessagingClient::shared().setUnreadCountForTesting("pmsgvipreceivequestion", count);
        stage.bar->createSegments({"问我的", "我问的", "围观的"}, 0);
        QLabel* badge = stage.bar->cell(0)->redNewlabel();
        QCOMPARE(badge->isVisibleTo(stage.bar), shown);
        if (shown) {
            QCOMPARE(badge->text(), text);
            QCOMPARE(badge->width(), width);
        }
    }

    void leavingATabClearsItsUnreadCountOnly()
    {
        BarStage stage;
        auto& client = MessagingClient::shared();
        client.setUnreadCountForTesting("pmsgvipansweruser", 3);
        Choices choices;
        stage.bar->setDelegate(&choices);
        stage.bar->createSegments({"我问的", "围观的"}, 1);
        QVERIFY(stage.bar->segmentArray().at(0).selected);
        QCOMPARE(stage.bar->segmentArray().at(0).numberNewType, QString("3"));
        QCOMPARE(stage.bar->segmentArray().at(1).numberNewType, QString("0"));
        // The two tabs fill the bar exactly.
        QCOMPARE(stage.bar->cell(1)->geometry().right() + 1, 375);

        QVERIFY(stage.driver.tap(stage.bar->cell(1)));
        QCOMPARE(choices.chosen, QList<int>{1});
        QCOMPARE(client.getUnreadCount(1, "pmsgvipansweruser"), 0);
        QVERIFY(!stage.bar->cell(0)->redNewlabel()->isVisibleTo(stage.bar));
        QVERIFY(stage.bar->cell(1)->questionTypeView()->isVisibleTo(stage.bar));
        QVERIFY(!stage.bar->cell(0)->questionTypeView()->isVisibleTo(stage.bar));
    }

    void theAnswerButtonFollowsTheDraftThenTheState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("draft");  // 0 none, 1 stored, 2 upload failed
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("draftState");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("timeShown");
        QTest::newRow("failed draft") << "0" << 2 << "去草稿箱重发" << 110 << true << "上传失败" << 1.0 << true;
        QTest::newRow("stored draft") << "0" << 1 << "去草稿箱发布" << 110 << true << "已存草稿" << 1.0 << true;
        QTest::newRow("open") << "0" << 0 << "回答" << 80 << true << "" << 1.0 << true;
        QTest::newRow("answered") << "10" << 0 << "已回答" << 80 << false << "" << 1.0 << true;
        QTest::newRow("expired") << "-3" << 0 << "已过期" << 80 << false << "" << 0.5 << false;
    }
    void theAnswerButtonFollowsTheDraftThenTheState()
    {
        QFETCH(QString, state);
        QFETCH(int, draft);
        QFETCH(QString, title);
        QFETCH(int, width);
        QFETCH(bool, enabled);
        QFETCH(QString, draftState);
        QFETCH(double, opacity);
        QFETCH(bool, timeShown);
        TestHarness harness;
        if (draft)
            storeAnswerDraft("40001", draft == 2);
        AskMeTableViewCell row;
        row.resize(375, 150);
        row.setQuestion(question(state), IndexPath::forRow(0));
        QCOMPARE(row.answerBtn()->text(), title);
        QCOMPARE(row.answerBtn()->width(), width);
        QCOMPARE(row.answerBtn()->isEnabled(), enabled);
        QCOMPARE(row.uploadFailedLabel()->isVisibleTo(&row), !draftState.isEmpty());
        QCOMPARE(row.uploadFailedLabel()->text(), draftState);
        QCOMPARE(RowOpacity::of(&row), opacity);
        QCOMPARE(row.questionTimeLabel()->isVisibleTo(&row), timeShown);
        if (state == "0")
            QCOMPARE(row.questionTimeLabel()->text(), QString("此问题还有46小时过期"));
    }

    void anAnswerDraftOfAnotherQuestionOrNoneDoesNotCount()
    {
        TestHarness harness;
        storeAnswerDraft("40009", true);
        AskMeTableViewCell row;
        row.setQuestion(question("0"), IndexPath::forRow(0));
        QCOMPARE(row.answerBtn()->text(), QString("回答"));
        row.setQuestion(question("0", {{"question_id", ""}}), IndexPath::forRow(0));
        QCOMPARE(row.answerBtn()->text(), QString("回答"));
    }

    void aWatchedAnswerRowReusingAnExpiredQuestionIsDrawnWhole()
    {
        TestHarness harness;
        MyQuestionTableViewCell row;
        row.resize(375, 130);
        row.setQuestion(question("-3", {{"user_type", "10"}}), MyQuestionTableViewCell::MyQuestions,
                        IndexPath::forRow(0));
        QCOMPARE(row.waitLabel()->text(), QString("已经过期"));
        QCOMPARE(RowOpacity::of(&row), 0.5);
        // The expired question is still shown; only its time goes.
        QVERIFY(row.titleHeight() >= 16);
        QCOMPARE(row.titleBottomHeight(), 0);
        QVERIFY(!row.myQuestionTimeLabel()->isVisibleTo(&row));
        QVERIFY(!row.myQuestionDavImgView()->isVisibleTo(&row));

        row.setQuestion(question("10",
                                 {{"answer_user_type", "11"},
                                  {"answer_user_name", "林教练"},
                                  {"video_time", "2026-03-01 08:05:09.0"}}),
                        MyQuestionTableViewCell::WatchedAnswers, IndexPath::forRow(1));
        QCOMPARE(RowOpacity::of(&row), 1.0);
        QVERIFY(row.titleHeight() >= 16);
        QCOMPARE(row.titleBottomHeight(), 15);
        QVERIFY(row.myQuestionTimeLabel()->isVisibleTo(&row));
        // The server's UTC+8 time, written in the phone's zone.
        QCOMPARE(
            row.myQuestionTimeLabel()->text(),
            QDateTime(QDate(2026, 3, 1), QTime(8, 5), QTimeZone(8 * 3600)).toLocalTime().toString("yyyy.MM.dd HH:mm"));
        QCOMPARE(row.myQuestionNameLabel()->text(), QString("林教练"));
        QVERIFY(row.myQuestionDavImgView()->isVisibleTo(&row));
        QVERIFY(row.videoImageView()->isVisibleTo(&row));
        QVERIFY(!row.waitLabel()->isVisibleTo(&row));
        QVERIFY(!row.myQuestionLockImgView()->isVisibleTo(&row));
    }
};

LUMEKO_TEST(MyQuestionRowsTest)

#include "MyQuestionRowsTest.moc"

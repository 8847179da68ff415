/*
 * Checks two list rows by filling them with records made by hand: the question row and the star
 * ranking row. Question rows sit in a RowStage window so that taps can reach them, with
 * rowQuestion() giving a complete record from which a test changes only the fields it is about.
 * Taps stands in for the hosting screen and records what the row reports. Ranking rows are filled
 * and measured without a window. The badge of a question row also depends on the shared
 * NetworkState, which is therefore set before the fill.
 */
#include "core/model/QuestionListModel.h"
#include "core/model/StarRankingModel.h"
#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "platform/foundation/Clock.h"
#include "qa/StarRankingTableViewCell.h"
#include "shared/QuestionTableViewCell.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QTest>
#include <QTimeZone>

namespace {
// Keeps the calls in order and without merging them, so a tap reported twice shows up as two
// entries.
struct Taps : QuestionTableViewCellDelegate {
    QStringList people;
    QList<IndexPath> covers;
    void enterHomePage(const QString& userId) override { people.append(userId); }
    void payOrOpenQuestion(const IndexPath& path) override { covers.append(path); }
};

QuestionListModel rowQuestion(const QVariantMap& fields)
{
    QuestionListModel model;
    model.setValuesForKeysWithDictionary(QVariantMap{{"question_id", "40001"},
                                                     {"question_text", "冬天晨跑需要注意什么"},
                                                     {"answer_user_id", "10002"},
                                                     {"answer_user_name", "林教练"},
                                                     {"answer_user_type", "12"},
                                                     {"play_total", "42"},
                                                     {"question_private", "0"}});
    // The second pass overwrites only the keys it names: {"play_total", "99999"} replaces the 42
    // and leaves the name, text and type as they are.
    model.setValuesForKeysWithDictionary(fields);
    return model;
}

// A row as wide as the screen, in a window the user can tap.
struct RowStage {
    // Members are made in this order and destroyed in reverse: the harness is there before the
    // first widget and outlives the window. The row has the window as its parent, which deletes
    // it.
    TestHarness harness;
    QWidget window;
    QuestionTableViewCell* row = new QuestionTableViewCell(QuestionTableViewCell::reuseIdentifier, &window);
    ScreenDriver driver{&window};
    RowStage()
    {
        window.resize(375, 300);
        row->setGeometry(0, 0, 375, 300);
        window.show();
    }
};
}

class QuestionRowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRowShowsItsRecord_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("paySwitch");
        QTest::addColumn<QString>("onlookers");
        QTest::addColumn<bool>("star");
        QTest::addColumn<QString>("badge");
        // The last count shown in full; one more and the row below changes to units of 10000.
        QTest::newRow("99999 onlookers") << QVariantMap{{"play_total", "99999"}} << "true"
                                         << "围观：99999" << true << "xianshimianfei";
        QTest::newRow("100000 onlookers") << QVariantMap{{"play_total", "100000"}} << "true"
                                          << "围观：10.0万" << true << "xianshimianfei";
        // 123456 / 10000 is 12.3456, shown as 12.3. The empty pay switch, as before an answer has
        // set one, gives the same badge as "true".
        QTest::newRow("123456 onlookers") << QVariantMap{{"play_total", "123456"}} << ""
                                          << "围观：12.3万" << true << "xianshimianfei";
        QTest::newRow("pay switch false") << QVariantMap{} << "false"
                                          << "围观：42" << true << "dianjibofang";
        // The comparison is exact: only the lower-case "false" changes the badge, and "False"
        // counts like any other text.
        QTest::newRow("pay switch False") << QVariantMap{} << "False"
                                          << "围观：42" << true << "xianshimianfei";
        // Type 10 has no star badge, while 11 here and the 12 of the default record do.
        QTest::newRow("answerer type 10") << QVariantMap{{"answer_user_type", "10"}} << "true"
                                          << "围观：42" << false << "xianshimianfei";
        QTest::newRow("answerer type 11") << QVariantMap{{"answer_user_type", "11"}} << "true"
                                          << "围观：42" << true << "xianshimianfei";
    }
    void aRowShowsItsRecord()
    {
        QFETCH(QVariantMap, fields);
        QFETCH(QString, paySwitch);
        QFETCH(QString, onlookers);
        QFETCH(bool, star);
        QFETCH(QString, badge);
        RowStage stage;
        // The switch is no part of the record, so it has to be in place before setQuestion() fills
        // the row.
        NetworkState::shared().setPaySwitch(paySwitch);
        stage.row->setQuestion(rowQuestion(fields), IndexPath::forRow(0));
        QCOMPARE(stage.row->numberLabel()->text(), onlookers);
        QCOMPARE(stage.row->starBadge()->isVisibleTo(stage.row), star);
        // The badge is told by the image name kept as a property, not by its pixels.
        QCOMPARE(stage.row->payBadge()->property("imageName").toString(), badge);
        QCOMPARE(stage.row->questionLabel()->text(), QString("冬天晨跑需要注意什么"));
        QCOMPARE(stage.row->nameLabel()->text(), QString("林教练"));
    }

    void aReusedRowTakesItsLockAndAgeFromTheNewRecord()
    {
        RowStage stage;
        // Taken from the app's clock, not the system's, so that the age is measured against the
        // same now. The time is written in UTC+8 without naming a zone, and the row has to read it
        // that way: taken as UTC it would be eight hours off and not "30分钟前".
        const QDateTime halfAnHourAgo = Clock::current().now().addSecs(-30 * 60).toTimeZone(QTimeZone(8 * 3600));
        const QString videoTime = halfAnHourAgo.toString("yyyy-MM-dd HH:mm:ss") + ".0";
        stage.row->setQuestion(rowQuestion({{"question_private", "1"}, {"video_time", videoTime}}),
                               IndexPath::forRow(0));
        QVERIFY(stage.row->privateOrPuImage()->isVisibleTo(stage.row));
        QCOMPARE(stage.row->dateLabel()->text(), QString("30分钟前"));
        // The same row is filled again, so a lock left over from the private record would still be
        // visible.
        stage.row->setQuestion(rowQuestion({{"question_private", "0"}}), IndexPath::forRow(1));
        QVERIFY(!stage.row->privateOrPuImage()->isVisibleTo(stage.row));
    }

    void tapsReachTheHostOnceEachWhateverTheFills()
    {
        RowStage stage;
        Taps taps;
        stage.row->setDelegate(&taps);
        // Filled twice on purpose: if each fill connected the taps anew, a single tap would arrive
        // twice.
        stage.row->setQuestion(rowQuestion({}), IndexPath::forRow(3));
        stage.row->setQuestion(rowQuestion({{"answer_user_id", ""}}), IndexPath::forRow(4));
        QVERIFY(stage.driver.tap(stage.row->headImage()));
        QVERIFY(stage.driver.tap(stage.row->nameLabel()));
        QVERIFY(stage.driver.tap(stage.row->iconImage(), QPoint(10, 10)));
        // One entry each for the picture and the name. Both carry the empty id of the second
        // record; a row holding on to the first would report "10002".
        QCOMPARE(taps.people, (QStringList{"", ""}));
        // The path is that of the latest fill, 4 and not 3.
        QCOMPARE(taps.covers, QList<IndexPath>{IndexPath::forRow(4)});
    }

    void aRankingRowJoinsTitleAndNoteAndShortensCounts_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("counts");
        // Title and note are joined with nothing between them. The two counts are shortened
        // separately: 250 stays in full while 123456 becomes 12.3万.
        QTest::newRow("title and note") << QVariantMap{{"answer_authentic", "教练"},
                                                       {"user_note", "十年"},
                                                       {"answer_total", "250"},
                                                       {"play_total", "123456"}}
                                        << "教练十年"
                                        << "回答：250  围观：12.3万";
        // The note is absent from the record, not empty, and leaves no trace after the title.
        QTest::newRow("title alone") << QVariantMap{{"answer_authentic", "教练"},
                                                    {"answer_total", "100000"},
                                                    {"play_total", "99999"}}
                                     << "教练"
                                     << "回答：10.0万  围观：99999";
        QTest::newRow("neither") << QVariantMap{{"answer_total", "0"}, {"play_total", "0"}} << ""
                                 << "回答：0  围观：0";
    }
    void aRankingRowJoinsTitleAndNoteAndShortensCounts()
    {
        QFETCH(QVariantMap, fields);
        QFETCH(QString, description);
        QFETCH(QString, counts);
        StarRankingModel star;
        star.setValuesForKeysWithDictionary(fields);
        StarRankingTableViewCell row;
        row.resize(375, int(StarRankingTableViewCell::rowHeight));
        row.setStar(star);
        QCOMPARE(row.personDescriptionLabel()->text(), description);
        QCOMPARE(row.bottomNumberLabel()->text(), counts);
    }

    // A description longer than its two lines shows the lines that fit, the last ending in "…",
    // at every width the row takes.
    void aLongDescriptionEndsInAnEllipsis()
    {
        StarRankingModel star;
        // The title's 8 characters and 8 times the 14 of the note make 120, far more than two
        // lines hold at either width.
        star.setValuesForKeysWithDictionary({{"answer_authentic", "前职业足球运动员"},
                                             {"user_note", QString("带过的孩子有三个进了职业队。").repeated(8)}});
        StarRankingTableViewCell row;
        row.resize(320, int(StarRankingTableViewCell::rowHeight));
        row.setStar(star);
        QLabel* label = row.personDescriptionLabel();
        // The row was filled once, at 320. The step to 375 only resizes it, so the text has to be
        // cut anew from the full description without another setStar().
        for (int width : {320, 375}) {
            row.resize(width, int(StarRankingTableViewCell::rowHeight));
            const QString shown = label->text();
            // The start shows that title and note are still joined when cut; 0x2026 is the single
            // character "…", not three dots.
            QVERIFY2(shown.startsWith("前职业足球运动员带过") && shown.endsWith(QChar(0x2026)), qPrintable(shown));
            // Measures the shown text wrapped at the label's width in a box 1000 high, so that the
            // height it needs is not limited by the label's own.
            const QRect needs =
                label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, shown);
            QVERIFY2(needs.height() <= label->height(), qPrintable(shown));
        }
    }
};

LUMEKO_TEST(QuestionRowTest)

#include "QuestionRowTest.moc"

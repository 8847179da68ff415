/*
 * Fills the star and hot ranking cells straight from field maps, without a server or a page, and
 * reads back their labels. Each case builds a ListedUserModel from a few named fields, hands it
 * with a position to setValueForCell, and looks the labels up by object name. The cells are never
 * shown, so the checks ask whether a widget was hidden, not whether it is visible. The last case
 * tests the model alone.
 */
#include "core/model/ListedUserModel.h"
#include "core/session/Session.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "feeds/DiscoverHotTableViewCell.h"
#include "feeds/DiscoverStarTableViewCell.h"
#include "platform/ui/DeviceProfile.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

namespace {
ListedUserModel userFrom(const QVariantMap& fields)
{
    ListedUserModel user;
    user.setValuesForKeysWithDictionary(fields);
    return user;
}

// Labels are found by object name and type, so renaming one in a cell breaks the lookup here.
QLabel* outlet(QWidget* row, const char* name)
{
    return row->findChild<QLabel*>(name);
}
}

class RankingRowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void positionsShowTwoDigitsUpTo99_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << 1 << "01";
        QTest::newRow("9") << 9 << "09";
        QTest::newRow("10") << 10 << "10";
        QTest::newRow("99") << 99 << "99";
        // 99 is the last position with a number; from 100 on the label is hidden, so its text is
        // not compared.
        QTest::newRow("100: no number") << 100 << "";
    }
    void positionsShowTwoDigitsUpTo99()
    {
        QFETCH(int, position);
        QFETCH(QString, shown);
        TestHarness h;
        DiscoverStarTableViewCell star;
        DiscoverHotTableViewCell hot;
        const ListedUserModel user = userFrom({{"user_name", "林教练"}});
        star.setValueForCell(position, user);
        hot.setValueForCell(position, user);
        for (QWidget* row : {static_cast<QWidget*>(&star), static_cast<QWidget*>(&hot)}) {
            QLabel* number = outlet(row, "numLabel");
            // isHidden tells what the cell decided; isVisible would be false for both outcomes, as
            // the row itself is never shown.
            QCOMPARE(number->isHidden(), shown.isEmpty());
            if (!shown.isEmpty())
                QCOMPARE(number->text(), shown);
        }
    }

    void countsTurnTo10kAbove100000_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("100000") << "100000"
                                << "100000";
        // The limit itself stays plain and one more switches the form: 100001 / 10000 gives 10.0,
        // and 123456 gives 12.3.
        QTest::newRow("100001") << "100001"
                                << "10.0万";
        QTest::newRow("123456") << "123456"
                                << "12.3万";
        QTest::newRow("not a number") << "很多"
                                      << "很多";
    }
    void countsTurnTo10kAbove100000()
    {
        QFETCH(QString, count);
        QFETCH(QString, shown);
        TestHarness h;
        DiscoverStarTableViewCell star;
        DiscoverHotTableViewCell hot;
        // The star cell reads "fans_count" and the hot cell "hot_count", so one count feeds both.
        const ListedUserModel user = userFrom({{"fans_count", count}, {"hot_count", count}});
        star.setValueForCell(1, user);
        hot.setValueForCell(1, user);
        QCOMPARE(outlet(&star, "hotLabel")->text(), "粉丝：" + shown);
        QCOMPARE(outlet(&hot, "hotLabel")->text(), "热度值：" + shown);
    }

    void theStarBadgeAndTheQuestionTag_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<QString>("answers");
        // The badge follows the user type, while the question tag and the onlookers line follow
        // "answer_droit" being "1".
        QTest::newRow("10: no badge") << "10" << false << "0";
        QTest::newRow("11: badge, answers") << "11" << true << "1";
        QTest::newRow("20: badge") << "20" << true << "0";
        QTest::newRow("empty: no badge") << "" << false << "";
    }
    void theStarBadgeAndTheQuestionTag()
    {
        QFETCH(QString, userType);
        QFETCH(bool, badge);
        QFETCH(QString, answers);
        TestHarness h;
        DiscoverStarTableViewCell star;
        const QString longName = QString(40, QChar(0x8DD1));
        star.setValueForCell(
            1,
            userFrom(
                {{"user_type", userType}, {"answer_droit", answers}, {"play_count", "35"}, {"user_name", longName}}));
        QCOMPARE(!outlet(&star, "vipBadge")->isHidden(), badge);
        const bool asks = answers == "1";
        QCOMPARE(!outlet(&star, "questionsBadge")->isHidden(), asks);
        QCOMPARE(!outlet(&star, "onlookersLabel")->isHidden(), asks);
        if (asks)
            QCOMPARE(outlet(&star, "onlookersLabel")->text(), QString("围观：35"));
        // A name wider than the limit gets the limit plus 1; the Q&A tag takes 44 points.
        const int limit = DeviceProfile::screenSize().width() - (asks ? 239 : 195);
        // On a screen 375 points wide the limit is 180 without the tag and 136 with it, so the
        // label is 181 or 137 wide.
        QCOMPARE(star.nameLabel()->width(), limit + 1);
    }

    void aShortNameGetsItsOwnWidthAndTheOwnRowNoButton()
    {
        TestHarness h;
        h.signIn();
        DiscoverHotTableViewCell hot;
        // "10001" is the signed-in user's own id, which is what hides the follow button.
        hot.setValueForCell(1, userFrom({{"user_name", "阿飞"}, {"user_id", "10001"}}));
        const qreal width = QFontMetricsF(Look::systemFont(16))
                                .boundingRect(QRectF(0, 0, 375, 400), Qt::TextWordWrap, QStringLiteral("阿飞"))
                                .width();
        // The 1 is added before the cut to a whole number, so a text 31.5 wide gets 32.
        QCOMPARE(hot.nameLabel()->width(), int(width + 1));
        QVERIFY(hot.followButton()->isHidden());
        // The same cell is filled again, as a table reuses its rows: the button hidden for the own
        // row has to come back.
        hot.setValueForCell(2, userFrom({{"user_name", "阿飞"}, {"user_id", "10002"}}));
        QVERIFY(!hot.followButton()->isHidden());
    }

    void aRecordKeepsItsFieldsAndIgnoresOthers()
    {
        const ListedUserModel user =
            userFrom({{"user_id", "7"}, {"unknown_key", "x"}, {"user_gender", "1"}, {"hot_count", 42}});
        QCOMPARE(user.user_id.text(), QString("7"));
        QCOMPARE(user.hot_count.text(), QString("42"));
        QVERIFY(!user.presentValues().contains("unknown_key"));
    }
};

LUMEKO_TEST(RankingRowTest)
#include "RankingRowTest.moc"

/*
 * Tests the birthday and the region wheel, where the rows of a column depend on what is chosen to
 * the left of it. A test sets a start value, moves one column, and checks the values and row
 * counts of the columns that follow. Columns are moved either with rollToRow(), which takes a row
 * number, or with tapNextRow(), which goes through screen positions and therefore follows a
 * resize() of the wheel.
 */
#include "people/BirthdayPickerView.h"
#include "people/PickerRowView.h"
#include "people/RegionPickerView.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
// Reads the label of the selected row and not the wheel's own value, so the two can be compared. A
// row without a PickerRowView gives an empty text.
QString shownText(PickerView* picker, int component)
{
    auto* cell = qobject_cast<PickerRowView*>(picker->viewForRow(picker->selectedRowInComponent(component), component));
    return cell ? cell->addressPickLabel()->text() : QString();
}

// Taps the row just below the centre of a column, as a user nudging the wheel down one row.
void tapNextRow(PickerView* picker, int component)
{
    ScreenDriver driver(picker);
    // The chosen row lies at half the height of the picker, so one row height further down is the
    // next one: in a picker 200 high with rows of 40 the tap lands at 140. The birthday wheel's
    // row height serves the region wheel too, so the two have to stay equal.
    const QRect column = picker->componentRect(component);
    driver.tapAt(QPoint(column.center().x(), picker->height() / 2 + BirthdayPickerView::rowHeight));
}
}

class PickersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The February rows cover the whole leap year rule: 2016 divides by 4 and has 29 days, 2015
    // does not and has 28, 2100 divides by 100 but not by 400 and has 28, 2000 divides by 400 and
    // has 29.
    void daysFollowTheMonthAndTheLeapYear_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("days");
        QTest::newRow("February 2000") << "2000"
                                       << "02" << 29;
        QTest::newRow("February 2016") << "2016"
                                       << "02" << 29;
        QTest::newRow("February 2015") << "2015"
                                       << "02" << 28;
        QTest::newRow("February 2100") << "2100"
                                       << "02" << 28;
        QTest::newRow("April") << "1999"
                               << "04" << 30;
        QTest::newRow("June") << "1999"
                              << "06" << 30;
        QTest::newRow("September") << "1999"
                                   << "09" << 30;
        QTest::newRow("November") << "1999"
                                  << "11" << 30;
        QTest::newRow("January") << "1999"
                                 << "01" << 31;
        QTest::newRow("December") << "1999"
                                  << "12" << 31;
    }
    void daysFollowTheMonthAndTheLeapYear()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(int, days);
        TestHarness h;
        BirthdayPickerView wheel;
        wheel.makeDatePicker(year + "-" + month + "-01");
        QCOMPARE(wheel.pickerView()->numberOfRowsInComponent(2), days);
        // dayListFor() takes positions, not the numbers shown: month "02" becomes 1, and the year
        // becomes its index in yearArray().
        QCOMPARE(wheel.dayListFor(month.toInt() - 1, int(wheel.yearArray().indexOf(year))).last(),
                 QString::number(days));
    }

    // A stored date is used if it is a real day, written year-month-day with dashes, and not
    // before 1970. The other rows, such as April 31, fall back to 1990-01-01 as a whole instead of
    // keeping the parts that fit.
    void theBirthdayWheelStartsOnTheStoredDateOrOnTheDefault_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << ""
                               << "1990-01-01";
        QTest::newRow("stored") << "2001-02-28"
                                << "2001-02-28";
        QTest::newRow("before 1970") << "1965-03-02"
                                     << "1990-01-01";
        QTest::newRow("no such day") << "2001-04-31"
                                     << "1990-01-01";
        QTest::newRow("other format") << "2001/02/03"
                                      << "1990-01-01";
    }
    void theBirthdayWheelStartsOnTheStoredDateOrOnTheDefault()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        TestHarness h;
        BirthdayPickerView wheel;
        // No year is chosen until makeDatePicker() has been called.
        QCOMPARE(wheel.year(), QString());
        wheel.makeDatePicker(stored);
        QCOMPARE(wheel.year() + "-" + wheel.month() + "-" + wheel.day(), shown);
        const QStringList parts = shown.split('-');
        for (int c = 0; c < 3; ++c)
            QCOMPARE(shownText(wheel.pickerView(), c), parts[c]);
        // Opening on a stored date also has to size the day column; February 2001 has 28 rows.
        if (stored == QLatin1String("2001-02-28"))
            QCOMPARE(wheel.pickerView()->numberOfRowsInComponent(2), 28);
    }

    // From 2001-03-15, one month down gives 04 with the day back at 01 and the year untouched. One
    // day down gives 02. One year down gives 2002 and starts both month and day over, hence
    // 20020101.
    void rollingAColumnStartsTheColumnsRightOfItOver()
    {
        TestHarness h;
        BirthdayPickerView wheel;
        wheel.resize(375, BirthdayPickerView::wheelHeight);
        wheel.makeDatePicker("2001-03-15");
        tapNextRow(wheel.pickerView(), 1);
        QCOMPARE(wheel.month(), QString("04"));
        QCOMPARE(wheel.day(), QString("01"));
        QCOMPARE(wheel.year(), QString("2001"));
        tapNextRow(wheel.pickerView(), 2);
        QCOMPARE(wheel.day(), QString("02"));
        tapNextRow(wheel.pickerView(), 0);
        QCOMPARE(wheel.year() + wheel.month() + wheel.day(), QString("20020101"));
        // The chosen row is blue, its neighbours dark grey.
        auto* chosen = qobject_cast<PickerRowView*>(wheel.pickerView()->viewForRow(32, 0));
        // The years begin with 1970 in row 0, so the chosen 2002 is row 32 and this one is 2003.
        auto* other = qobject_cast<PickerRowView*>(wheel.pickerView()->viewForRow(33, 0));
        QVERIFY(chosen->addressPickLabel()->styleSheet().contains("#00a0e9"));
        QVERIFY(other->addressPickLabel()->styleSheet().contains("#555555"));
        TestHarness::grab(&wheel, "birthday-wheel");
    }

    void onlyTheRowsInSightHaveViews()
    {
        TestHarness h;
        BirthdayPickerView wheel;
        wheel.makeDatePicker("");
        // The last row reached is 82 × 97 = 7954, which is the year 1970 + 7954 = 9924. That makes
        // 83 stops, so fewer than 40 row views at the end means that views left behind are given
        // up.
        for (int row = 0; row < 8030; row += 97)
            wheel.pickerView()->rollToRow(row, 0);
        QCOMPARE(wheel.year(), QString("9924"));
        QVERIFY(wheel.findChildren<PickerRowView*>().size() < 40);
    }

    void theRegionWheelStartsOnTheFirstProvinceAndCity()
    {
        TestHarness h;
        RegionPickerView wheel;
        QCOMPARE(wheel.province(), QString("北京"));
        QCOMPARE(wheel.city(), QString("北京"));
        QCOMPARE(wheel.area(), QString());
        // The areas are listed although none is taken yet; it takes a move of a column to choose
        // one.
        QVERIFY(!wheel.areaArray().isEmpty());
        QCOMPARE(shownText(wheel.pickerView(), 0), QString("北京"));

        // Only the city column moved: the first province's cities, and the area is taken now.
        wheel.pickerView()->rollToRow(0, 1);
        QCOMPARE(wheel.area(), QString("东城区"));
    }

    void provincesCitiesAndAreasFollowEachOther()
    {
        TestHarness h;
        RegionPickerView wheel;
        wheel.resize(375, RegionPickerView::wheelHeight);
        // Rows are found by name, so the test does not depend on where the province stands. Moving
        // it takes the first city and that city's first area along.
        wheel.pickerView()->rollToRow(int(wheel.provinces().indexOf("广东")), 0);
        QCOMPARE(wheel.province(), QString("广东"));
        QCOMPARE(wheel.city(), QString("广州"));
        QCOMPARE(wheel.area(), QString("天河区"));
        tapNextRow(wheel.pickerView(), 1);
        QCOMPARE(wheel.city(), QString("深圳"));
        QCOMPARE(wheel.area(), QString("南山区"));
        tapNextRow(wheel.pickerView(), 2);
        QCOMPARE(wheel.area(), QString("福田区"));
        TestHarness::grab(&wheel, "region-wheel");

        // A city without areas: no area, no area rows.
        wheel.pickerView()->rollToRow(int(wheel.cityArray().indexOf("东莞")), 1);
        QCOMPARE(wheel.area(), QString());
        QCOMPARE(wheel.pickerView()->numberOfRowsInComponent(2), 0);
        QCOMPARE(wheel.pickerView()->selectedRowInComponent(2), -1);

        // Under 国外 the city column holds countries, and these have no areas.
        wheel.pickerView()->rollToRow(int(wheel.provinces().indexOf("国外")), 0);
        QCOMPARE(wheel.city(), QString("美国"));
        QCOMPARE(wheel.area(), QString());
    }

    void aMissingAreaListLeavesTheWheelEmpty()
    {
        TestHarness h;
        // The path is shared by all region wheels, so it is put back as soon as this one is built;
        // otherwise later tests would read the missing file. The wheel keeps what it found when it
        // was made.
        RegionPickerView::setAreaListPath(h.home() + "/missing.plist");
        RegionPickerView wheel;
        RegionPickerView::setAreaListPath(":/data/area.plist");
        QVERIFY(wheel.provinces().isEmpty());
        QCOMPARE(wheel.province(), QString());
        QCOMPARE(wheel.pickerView()->numberOfRowsInComponent(0), 0);
        // With no provinces there is no row 0, so the roll has to leave the city empty instead of
        // reading from an empty list.
        wheel.pickerView()->rollToRow(0, 0);
        QCOMPARE(wheel.city(), QString());
    }
};

LUMEKO_TEST(PickersTest)
#include "PickersTest.moc"

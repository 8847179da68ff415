/*
 * Runs three dependent columns in which the day list is worked out from the rows chosen in the
 * other two. makeDatePicker places the wheels from a text and didSelectRow follows the user's
 * turns; both finish through takeSelection, which copies the rows into the texts that callers
 * read. The day column has to be reloaded after a year or month change and before its own row is
 * trusted.
 */
#include "people/BirthdayPickerView.h"

namespace {
QStringList numbered(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list.append(QStringLiteral("%1").arg(n, 2, 10, QChar('0')));
    return list;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
}

BirthdayPickerView::BirthdayPickerView(QWidget* parent)
    : AddressPickWheel(parent), yearArray_(numbered(1970, 9999)), monthArray_(numbered(1, 12)),
      dayArray_(numbered(1, 31)), day1Array_(numbered(1, 29)), day2Array_(numbered(1, 28)), day30Array_(numbered(1, 30))
{
    // Comes after the lists are filled, since the wheel may ask for entries from here on.
    startWheel();
}

QStringList BirthdayPickerView::dayListFor(int monthRow, int yearRow) const
{
    const int month = monthRow + 1;
    if (month == 2)
        return isLeapYear(yearArray_.value(yearRow).toInt()) ? day1Array_ : day2Array_;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return day30Array_;
    return dayArray_;
}

QStringList BirthdayPickerView::currentDays() const
{
    // A negative row counts as the first, so the day list can be worked out even when a column has
    // no selection.
    return dayListFor(std::max(0, pickerView()->selectedRowInComponent(1)),
                      std::max(0, pickerView()->selectedRowInComponent(0)));
}

QStringList BirthdayPickerView::entriesFor(int component) const
{
    return component == 0 ? yearArray_ : component == 1 ? monthArray_ : currentDays();
}

void BirthdayPickerView::makeDatePicker(const QString& date)
{
    const QStringList parts = date.split('-');
    int yearRow = -1, monthRow = -1, dayRow = -1;
    if (parts.size() == 3) {
        yearRow = int(yearArray_.indexOf(parts[0]));
        monthRow = int(monthArray_.indexOf(parts[1]));
        // The day is looked up in the list of its own month, so "2023-02-29" is not found and gets
        // the default date, while "2024-02-29" gives row 28.
        if (yearRow >= 0 && monthRow >= 0)
            dayRow = int(dayListFor(monthRow, yearRow).indexOf(parts[2]));
    }
    // dayRow is still -1 if the split, the year, the month or the day failed, so this one test
    // covers them all.
    if (dayRow < 0) {
        // Empty, another format or a date outside the wheels: the default date.
        yearRow = int(yearArray_.indexOf(QStringLiteral("1990")));
        monthRow = 0;
        dayRow = 0;
    }
    pickerView()->selectRow(yearRow, 0, false);
    pickerView()->selectRow(monthRow, 1, false);
    // The day list depends on the two rows just selected, so it is reloaded before a day row is
    // chosen in it.
    pickerView()->reloadComponent(2);
    pickerView()->selectRow(dayRow, 2, false);
    takeSelection();
    pickerView()->reloadAllComponents();
}

void BirthdayPickerView::takeSelection()
{
    year_ = yearArray_.value(pickerView()->selectedRowInComponent(0));
    month_ = monthArray_.value(pickerView()->selectedRowInComponent(1));
    day_ = currentDays().value(pickerView()->selectedRowInComponent(2));
}

void BirthdayPickerView::didSelectRow(PickerView* picker, int, int component)
{
    // A new year or month starts the columns right of it over at their first row.
    if (component == 0) {
        // The month goes back to its first row before the day column reloads, so that the days are
        // those of January.
        picker->selectRow(0, 1, true);
        picker->reloadComponent(1);
    }
    if (component <= 1) {
        picker->reloadComponent(2);
        picker->selectRow(0, 2, true);
    }
    takeSelection();
    picker->reloadComponent(component);
}

/*
 * Lets the user choose a date on three wheels whose day column depends on the other two. The lists
 * are built once, and dayListFor() picks the day list for a given month and year. Selections come
 * in through creatDatePickerViewWith() or didSelectRow(), and both finish by calling
 * takeSelection(), which copies the wheels' rows into year_, month_ and day_. The day column must
 * be reloaded after a change of year or month and before a day is selected, or its rows would
 * belong to the previous month.
 */
#include "people/PersonDatePickerView.h"

#include "people/AddressPickViewCell.h"
#include "platform/ui/DeviceProfile.h"

namespace {
// Both ends are included, and numbers are padded to two digits: 1 becomes "01", while 1970 is
// unchanged. A stored date is matched against these strings, so the padding matters.
QStringList numbered(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list.append(QStringLiteral("%1").arg(n, 2, 10, QChar('0')));
    return list;
}

bool isLeapYear(int year)
{
    // 2024 and 2000 are leap years; 2100 is not, since it divides by 100 but not by 400.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
}

PersonDatePickerView::PersonDatePickerView(QWidget* parent)
    : QWidget(parent), yearArray_(numbered(1970, 9999)), monthArray_(numbered(1, 12)), dayArray_(numbered(1, 31)),
      day1Array_(numbered(1, 29)), day2Array_(numbered(1, 28)), day30Array_(numbered(1, 30)),
      pickerView_(new PickerView(this))
{
    pickerView_->setObjectName("pickerView");
    pickerView_->setGeometry(0, 0, DeviceProfile::screenSize().width(), wheelHeight);
    pickerView_->setDelegate(this);
}

QStringList PersonDatePickerView::dayListFor(int monthRow, int yearRow) const
{
    // Rows count from 0 and months from 1. Month row 1 with year row 30 means February 2000, which
    // gives the list of 29 days.
    const int month = monthRow + 1;
    if (month == 2)
        return isLeapYear(yearArray_.value(yearRow).toInt()) ? day1Array_ : day2Array_;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return day30Array_;
    return dayArray_;
}

// A negative row, meaning no selection, counts as the first row, so the day column has a list from
// the start.
QStringList PersonDatePickerView::currentDays() const
{
    return dayListFor(std::max(0, pickerView_->selectedRowInComponent(1)),
                      std::max(0, pickerView_->selectedRowInComponent(0)));
}

const QStringList& PersonDatePickerView::listFor(int component) const
{
    return component == 0 ? yearArray_ : monthArray_;
}

void PersonDatePickerView::creatDatePickerViewWith(const QString& date)
{
    const QStringList parts = date.split('-');
    int yearRow = -1, monthRow = -1, dayRow = -1;
    // The parts must match the wheel texts exactly. "2023-02-30" finds its year and month but not
    // its day, and "1990-1-1" fails at the month; both end at the default. Since the day is looked
    // up only after the other two are found, testing dayRow alone covers every failure.
    if (parts.size() == 3) {
        yearRow = int(yearArray_.indexOf(parts[0]));
        monthRow = int(monthArray_.indexOf(parts[1]));
        if (yearRow >= 0 && monthRow >= 0)
            dayRow = int(dayListFor(monthRow, yearRow).indexOf(parts[2]));
    }
    if (dayRow < 0) {
        // Empty, another format or a date outside the wheels: the default date.
        yearRow = int(yearArray_.indexOf(QStringLiteral("1990")));
        monthRow = 0;
        dayRow = 0;
    }
    // Year and month go first because they decide which days the third column holds.
    pickerView_->selectRow(yearRow, 0, false);
    pickerView_->selectRow(monthRow, 1, false);
    pickerView_->reloadComponent(2);
    pickerView_->selectRow(dayRow, 2, false);
    takeSelection();
    // Redraws the columns so that the rows just selected are the ones marked.
    pickerView_->reloadAllComponents();
}

// A row outside its list gives an empty string rather than an error.
void PersonDatePickerView::takeSelection()
{
    year_ = yearArray_.value(pickerView_->selectedRowInComponent(0));
    month_ = monthArray_.value(pickerView_->selectedRowInComponent(1));
    day_ = currentDays().value(pickerView_->selectedRowInComponent(2));
}

int PersonDatePickerView::numberOfComponentsInPickerView(PickerView*)
{
    return 3;
}

int PersonDatePickerView::numberOfRowsInComponent(PickerView*, int component)
{
    return int(component == 2 ? currentDays().size() : listFor(component).size());
}

int PersonDatePickerView::widthForComponent(PickerView*, int)
{
    return componentWidth;
}

int PersonDatePickerView::rowHeightForComponent(PickerView*, int)
{
    return rowHeight;
}

QWidget* PersonDatePickerView::viewForRow(PickerView* picker, int row, int component, QWidget* reusing)
{
    AddressPickViewCell* cell = AddressPickViewCell::dequeue(reusing);
    const QString text = component == 2 ? currentDays().value(row) : listFor(component).value(row);
    // The second argument tells the cell whether it is the selected row, so a column has to be
    // reloaded when its selection moves.
    cell->setEntry(text, row == picker->selectedRowInComponent(component));
    return cell;
}

// With 2024-02-29 on the wheels, choosing 2023 gives 2023-01-01, and choosing another month resets
// only the day. Starting over at the first row also keeps the day valid in a shorter month.
void PersonDatePickerView::didSelectRow(PickerView* picker, int, int component)
{
    // A new year or month starts the columns right of it over at their first row.
    if (component == 0) {
        picker->selectRow(0, 1, true);
        picker->reloadComponent(1);
    }
    if (component <= 1) {
        picker->reloadComponent(2);
        picker->selectRow(0, 2, true);
    }
    // Read only after the dependent columns have been reset, so the stored date matches what the
    // wheels show.
    takeSelection();
    picker->reloadComponent(component);
}

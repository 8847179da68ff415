#pragma once

#include "people/AddressPickWheel.h"

// The birthday wheel: year ("1970" to "9999"), month ("01" to "12") and day, whose list follows
// the month and year (29 or 28 days in February by the Gregorian leap rule, 30 in April, June,
// September and November, 31 otherwise). `year`, `month` and `day` hold the wheel's choice.
class BirthdayPickerView : public AddressPickWheel {
    Q_OBJECT
public:
    explicit BirthdayPickerView(QWidget* parent = nullptr);

    // Puts the wheels on a stored birthday "yyyy-MM-dd", or on 1990-01-01 when the text is empty
    // or names a date the wheels do not hold.
    void makeDatePicker(const QString& date);

    QString year() const { return year_; }
    QString month() const { return month_; }
    QString day() const { return day_; }

    const QStringList& yearArray() const { return yearArray_; }
    // The day list that applies to the given month and year rows.
    QStringList dayListFor(int monthRow, int yearRow) const;

    void didSelectRow(PickerView* picker, int row, int component) override;

protected:
    QStringList entriesFor(int component) const override;

private:
    QStringList currentDays() const;
    void takeSelection();

    QString year_;
    QString month_;
    QString day_;
    QStringList yearArray_;
    QStringList monthArray_;
    QStringList dayArray_;
    QStringList day1Array_;
    QStringList day2Array_;
    QStringList day30Array_;
};

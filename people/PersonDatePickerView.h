#pragma once

#include "platform/ui/PickerView.h"

#include <QStringList>
#include <QWidget>

// The birthday wheel: year ("1970" to "9999"), month ("01" to "12") and day, whose list follows
// the month and year (29 or 28 days in February by the Gregorian leap rule, 30 in April, June,
// September and November, 31 otherwise). `year`, `month` and `day` hold the wheel's choice.
class PersonDatePickerView : public QWidget, public PickerViewDelegate {
    Q_OBJECT
public:
    static constexpr int componentWidth = 100;
    static constexpr int rowHeight = 45;
    static constexpr int wheelHeight = 170;

    explicit PersonDatePickerView(QWidget* parent = nullptr);

    // Puts the wheels on a stored birthday "yyyy-MM-dd", or on 1990-01-01 when the text is empty
    // or names a date the wheels do not hold.
    void creatDatePickerViewWith(const QString& date);

    QString year() const { return year_; }
    QString month() const { return month_; }
    QString day() const { return day_; }
    PickerView* pickerView() const { return pickerView_; }

    const QStringList& yearArray() const { return yearArray_; }
    // The day list that applies to the given month and year rows.
    QStringList dayListFor(int monthRow, int yearRow) const;

    int numberOfComponentsInPickerView(PickerView* picker) override;
    int numberOfRowsInComponent(PickerView* picker, int component) override;
    int widthForComponent(PickerView* picker, int component) override;
    int rowHeightForComponent(PickerView* picker, int component) override;
    QWidget* viewForRow(PickerView* picker, int row, int component, QWidget* reusing) override;
    void didSelectRow(PickerView* picker, int row, int component) override;

private:
    const QStringList& listFor(int component) const;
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
    PickerView* pickerView_;
};

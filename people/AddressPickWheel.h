#pragma once

#include "platform/ui/PickerView.h"

#include <QStringList>
#include <QWidget>

// What the birthday and region wheels share: a screen-wide wheel, 170 points high, of three
// columns 100 points wide with 45-point rows, each row an PickerRowView showing one entry
// of its column's list (a column with an empty list shows no rows).
class AddressPickWheel : public QWidget, public PickerViewDelegate {
    Q_OBJECT
public:
    static constexpr int componentWidth = 100;
    static constexpr int rowHeight = 45;
    static constexpr int wheelHeight = 170;

    PickerView* pickerView() const { return pickerView_; }

    int numberOfComponentsInPickerView(PickerView* picker) override;
    int numberOfRowsInComponent(PickerView* picker, int component) override;
    int widthForComponent(PickerView* picker, int component) override;
    int rowHeightForComponent(PickerView* picker, int component) override;
    QWidget* viewForRow(PickerView* picker, int row, int component, QWidget* reusing) override;

protected:
    explicit AddressPickWheel(QWidget* parent = nullptr);
    // Call once the lists are ready: the wheel then asks for them.
    void startWheel();
    // The entries of one column as they stand now.
    virtual QStringList entriesFor(int component) const = 0;

private:
    PickerView* pickerView_;
};

/*
 * Answers a picker view's questions about columns, rows and sizes, and leaves the entries
 * themselves to a subclass. Each answer asks entriesFor afresh, so a list that has changed shows
 * at the next reload.
 */
#include "people/AddressPickWheel.h"

#include "people/PickerRowView.h"
#include "platform/ui/DeviceProfile.h"

AddressPickWheel::AddressPickWheel(QWidget* parent) : QWidget(parent), pickerView_(new PickerView(this))
{
    pickerView_->setObjectName("pickerView");
    pickerView_->setGeometry(0, 0, DeviceProfile::screenSize().width(), wheelHeight);
}

void AddressPickWheel::startWheel()
{
    // Not done in the constructor, because the answers go through the pure virtual entriesFor,
    // which works only once the subclass has built its lists.
    pickerView_->setDelegate(this);
}

int AddressPickWheel::numberOfComponentsInPickerView(PickerView*)
{
    return 3;
}

int AddressPickWheel::numberOfRowsInComponent(PickerView*, int component)
{
    return int(entriesFor(component).size());
}

int AddressPickWheel::widthForComponent(PickerView*, int)
{
    return componentWidth;
}

int AddressPickWheel::rowHeightForComponent(PickerView*, int)
{
    return rowHeight;
}

QWidget* AddressPickWheel::viewForRow(PickerView* picker, int row, int component, QWidget* reusing)
{
    const QStringList entries = entriesFor(component);
    if (entries.isEmpty())
        return nullptr;
    PickerRowView* cell = PickerRowView::dequeue(reusing);
    cell->setEntry(entries.value(row), row == picker->selectedRowInComponent(component));
    return cell;
}

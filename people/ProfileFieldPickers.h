#pragma once

#include "people/BirthdayPickerView.h"
#include "people/ProfileFormModel.h"
#include "people/RegionPickerView.h"
#include "platform/ui/OwnedOverlay.h"
#include "platform/ui/PickerView.h"

#include <QObject>
#include <QPointer>

class TableView;

// The profile editor's wheels in a panel at the foot of the screen, one at a time: sex, region
// or birthday, with "取消" and "确定" on a blue bar. A confirmed wheel writes its field of the
// form; cancelling gives back the sex held before. On the small phone the table moves out of
// the panel's way while it shows.
class ProfileFieldPickers : public QObject, public PickerViewDelegate {
    Q_OBJECT
public:
    enum PickType { SexPicker = 0, RegionPicker = 1, BirthdayPicker = 2, NoPicker = -1 };
    static constexpr int panelHeight = 200;
    static constexpr int toolbarHeight = 45;
    static constexpr qint64 tableMoveMs = 500;

    ProfileFieldPickers(QWidget* host, ProfileFormModel* form);

    // The table that moves on the small phone.
    void setTable(TableView* table) { table_ = table; }
    void open(PickType type);
    void close();
    int pickType() const { return pickType_; }
    PickerView* myPickerView() const { return myPickerView_; }
    RegionPickerView* addressView() const { return addressView_; }
    BirthdayPickerView* personDatePicker() const { return personDatePicker_; }

    int numberOfComponentsInPickerView(PickerView* picker) override;
    int numberOfRowsInComponent(PickerView* picker, int component) override;
    int widthForComponent(PickerView* picker, int component) override;
    int rowHeightForComponent(PickerView* picker, int component) override;
    QWidget* viewForRow(PickerView* picker, int row, int component, QWidget* reusing) override;
    void didSelectRow(PickerView* picker, int row, int component) override;

Q_SIGNALS:
    void regionChosen(const QString& text);
    // The panel went: the form is to be redrawn.
    void closed();

private:
    void confirmChoice();

    QWidget* host_;
    ProfileFormModel* form_;
    TableView* table_ = nullptr;
    int pickType_ = NoPicker;
    QString sexBeforePicker_;
    OwnedOverlay<QWidget> pickerPanel_;
    QPointer<PickerView> myPickerView_;
    QPointer<RegionPickerView> addressView_;
    QPointer<BirthdayPickerView> personDatePicker_;
};

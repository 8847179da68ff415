/*
 * Shows one wheel at a time in a panel at the bottom of the host and writes the choice into the
 * shared form. open() builds the panel with its toolbar and the wheel for the requested field; the
 * toolbar's buttons end in close(), which removes the panel and announces it. The sex wheel
 * differs from the others: it is drawn by this class as the delegate and changes the form on every
 * turn, while region and birthday are written only on confirmation.
 */
#include "people/ProfileFieldPickers.h"

#include "core/ui/Look.h"
#include "people/BirthdayPickerView.h"
#include "people/RegionPickerView.h"
#include "people/SexPickerView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/SlideAnimation.h"
#include "platform/ui/TableView.h"

#include <QPushButton>

namespace {
// The row number indexes both lists, and open() relies on the same order when it preselects row 1
// for female.
const QStringList sexTitles{QStringLiteral("男"), QStringLiteral("女")};
const QStringList sexEnglish{QStringLiteral("MALE"), QStringLiteral("FEMALE")};
}

// The form is borrowed, not owned, and has to stay alive as long as a picker can be used. The host
// is both the parent of this object and the widget the panels appear in.
ProfileFieldPickers::ProfileFieldPickers(QWidget* host, ProfileFormModel* form)
    : QObject(host), host_(host), form_(form)
{
}

void ProfileFieldPickers::open(PickType type)
{
    // Removes a panel that is still open. This must precede setting pickType_, because close()
    // resets it to NoPicker.
    close();
    pickType_ = type;
    const QSize screen = DeviceProfile::screenSize();
    auto* panel = new QWidget(host_);
    panel->setObjectName("pickerPanel");
    panel->setGeometry(0, screen.height() - panelHeight, screen.width(), panelHeight);
    Look::setPanel(panel, Qt::white);
    auto* toolbar = new QWidget(panel);
    toolbar->setObjectName("pickerToolbar");
    toolbar->setGeometry(0, 0, screen.width(), toolbarHeight);
    Look::setPanel(toolbar, Look::blue);
    const Look::Sheet buttonLook{.text = Qt::white, .background = Qt::transparent, .pixelSize = 16};
    auto* cancel = new QPushButton(QStringLiteral("取消"), toolbar);
    cancel->setObjectName("pickerCancel");
    cancel->setGeometry(5, 0, 60, toolbarHeight);
    Look::setButtonLook(cancel, buttonLook);
    auto* confirm = new QPushButton(QStringLiteral("确定"), toolbar);
    confirm->setObjectName("pickerConfirm");
    confirm->setGeometry(screen.width() - 65, 0, 60, toolbarHeight);
    Look::setButtonLook(confirm, buttonLook);
    connect(cancel, &QPushButton::clicked, this, [this]() {
        // Cancelling gives back the sex held before the wheel opened.
        if (pickType_ == SexPicker)
            form_->sexStr = sexBeforePicker_;
        close();
    });
    connect(confirm, &QPushButton::clicked, this, [this]() { confirmChoice(); });

    const QRect wheelArea(0, toolbarHeight, screen.width(), panelHeight - toolbarHeight);
    if (type == SexPicker) {
        // Remembered before the wheel can move, since didSelectRow() overwrites the form right
        // away.
        sexBeforePicker_ = form_->sexStr;
        myPickerView_ = new PickerView(panel);
        myPickerView_->setObjectName("myPickerView");
        myPickerView_->setGeometry(wheelArea);
        myPickerView_->setDelegate(this);
        // A text other than the female one, including an empty one, starts on the male row.
        myPickerView_->selectRow(form_->sexStr == QStringLiteral("女") ? 1 : 0, 0, false);
        myPickerView_->reloadAllComponents();
    } else if (type == RegionPicker) {
        addressView_ = new RegionPickerView(panel);
        addressView_->setObjectName("addressView");
        addressView_->setGeometry(wheelArea);
    } else {
        personDatePicker_ = new BirthdayPickerView(panel);
        personDatePicker_->setObjectName("personDatePicker");
        personDatePicker_->setGeometry(wheelArea);
        personDatePicker_->makeDatePicker(form_->dateStr);
    }
    pickerPanel_.reset(panel);
    panel->show();
    panel->raise();
    // Small screens only: for region and birthday the table moves up by 128, from 64 to -64, to
    // lift its lower rows; for sex it stays at 64.
    if (DeviceProfile::is(320, 480))
        SlideAnimation::moveTopTo(table_, type == SexPicker ? 64 : -64, tableMoveMs);
}

// Writes the region or the birthday into the form. Sex needs no branch, because the wheel has
// already stored it; a region wheel without a province changes nothing.
void ProfileFieldPickers::confirmChoice()
{
    if (pickType_ == RegionPicker && addressView_ && !addressView_->province().isEmpty()) {
        const RegionPickerView& region = *addressView_;
        QString text;
        // Three forms: a place abroad is its city alone; 广东, 深圳 and 南山 give "广东省 深圳市 南山"; 北京 and
        // 朝阳 without an area give "北京市 朝阳".
        if (region.province() == QStringLiteral("国外"))
            text = region.city();
        else if (!region.area().isEmpty())
            text = QStringLiteral("%1省 %2市 %3").arg(region.province(), region.city(), region.area());
        else
            text = QStringLiteral("%1市 %2").arg(region.province(), region.city());
        form_->addressText = text;
        Q_EMIT regionChosen(text);
    } else if (pickType_ == BirthdayPicker && personDatePicker_) {
        form_->dateStr = QStringLiteral("%1-%2-%3")
                             .arg(personDatePicker_->year(), personDatePicker_->month(), personDatePicker_->day());
    }
    close();
}

// Does nothing, and sends no signal, when no panel is open. It leaves the form alone, so a sex
// turned on the wheel survives when another picker or the nickname alert replaces it; only the
// cancel button restores the old one.
void ProfileFieldPickers::close()
{
    if (!pickerPanel_)
        return;
    pickerPanel_.reset();
    pickType_ = NoPicker;
    // Sent after the state is cleared, so a listener that asks for the picker type already gets
    // NoPicker.
    Q_EMIT closed();
    if (DeviceProfile::is(320, 480))
        SlideAnimation::moveTopTo(table_, 64, tableMoveMs);
}

int ProfileFieldPickers::numberOfComponentsInPickerView(PickerView*)
{
    return 1;
}

int ProfileFieldPickers::numberOfRowsInComponent(PickerView*, int)
{
    // One row for each entry of sexTitles.
    return 2;
}

int ProfileFieldPickers::widthForComponent(PickerView*, int)
{
    return 200;
}

int ProfileFieldPickers::rowHeightForComponent(PickerView*, int)
{
    return 45;
}

QWidget* ProfileFieldPickers::viewForRow(PickerView* picker, int row, int component, QWidget* reusing)
{
    // A widget the wheel offers is used again if it has the right class; otherwise a new one is
    // made.
    auto* view = qobject_cast<SexPickerView*>(reusing);
    if (!view)
        view = new SexPickerView;
    // value() gives an empty text for a row outside the list instead of failing.
    view->setEntry(sexTitles.value(row), sexEnglish.value(row), row == picker->selectedRowInComponent(component));
    return view;
}

void ProfileFieldPickers::didSelectRow(PickerView* picker, int row, int component)
{
    form_->sexStr = sexTitles.value(row);
    // The highlight is set only when a row view is filled, so the rows are built again to move it
    // to the new choice.
    picker->reloadComponent(component);
}

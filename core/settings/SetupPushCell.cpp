/*
 * Builds the row from its generated layout, keeps the switch at the right edge and passes its
 * changes on to the stored callback.
 */
#include "core/settings/SetupPushCell.h"

#include "categories/ColorCommon.h"
#include "platform/ui/SwitchControl.h"
#include "ui_SetupPushCell.h"

SetupPushCell::SetupPushCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent), ui_(new Ui::SetupPushCell)
{
    ui_->setupUi(this);
    setObjectName(reuseIdentifier);
    ui_->pushBtn->setOnTintColor(colorWithHexColor("00a0e9"));
    ui_->pushBtn->setCornerRadius(15);
    connect(ui_->pushBtn, &SwitchControl::valueChanged, this, &SetupPushCell::handleSwitchBtnAction);
}

SetupPushCell::~SetupPushCell()
{
    delete ui_;
}

QLabel* SetupPushCell::setuptitleLabel() const
{
    return ui_->setuptitleLabel;
}

SwitchControl* SetupPushCell::pushBtn() const
{
    return ui_->pushBtn;
}

void SetupPushCell::handleSwitchBtnAction(bool on)
{
    // A flip before any callback is set is dropped, since calling an empty std::function throws.
    if (switchBlock_)
        switchBlock_(on);
}

void SetupPushCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // Placed again on each resize: in a row 320 wide, a switch 50 wide starts at 255.
    ui_->pushBtn->move(width() - 15 - ui_->pushBtn->width(), (height() - ui_->pushBtn->height()) / 2);
}

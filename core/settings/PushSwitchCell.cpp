/*
 * Joins a laid-out title and switch to one replaceable callback: the switch's signal reaches
 * handleSwitchBtnAction, which passes the new state on.
 */
#include "core/settings/PushSwitchCell.h"

#include "core/ui/Look.h"
#include "platform/ui/SwitchControl.h"
#include "ui_PushSwitchCell.h"

PushSwitchCell::PushSwitchCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent), ui_(new Ui::PushSwitchCell)
{
    ui_->setupUi(this);
    Look::setTextLook(ui_->titleLabel, {.text = Look::ink, .background = Qt::transparent, .pixelSize = 15});
    // The object name is the fixed identifier, even when the constructor was given another one for
    // reuse.
    setObjectName(reuseIdentifier);
    ui_->pushBtn->setOnTintColor(Look::blue);
    ui_->pushBtn->setCornerRadius(15);
    connect(ui_->pushBtn, &SwitchControl::valueChanged, this, &PushSwitchCell::handleSwitchBtnAction);
}

// Defined here, where the Ui type is complete, because unique_ptr needs that to delete it.
PushSwitchCell::~PushSwitchCell() = default;

QLabel* PushSwitchCell::titleLabel() const
{
    return ui_->titleLabel;
}

SwitchControl* PushSwitchCell::pushBtn() const
{
    return ui_->pushBtn;
}

void PushSwitchCell::handleSwitchBtnAction(bool on)
{
    // Until a screen has set a callback, a flip is ignored; calling an empty std::function would
    // throw.
    if (switchBlock_)
        switchBlock_(on);
}

void PushSwitchCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // Keeps 15 free at the right edge and centres the switch vertically at each new size.
    ui_->pushBtn->move(width() - 15 - ui_->pushBtn->width(), (height() - ui_->pushBtn->height()) / 2);
}

/*
 * Wraps a generated form in a widget whose single label shows one wheel entry. A caller takes a
 * cell from dequeue and then calls setEntry on every use, since a reused cell still carries its
 * former text and colour.
 */
#include "people/AddressPickViewCell.h"

#include "categories/ColorCommon.h"
#include "ui_AddressPickViewCell.h"

AddressPickViewCell::AddressPickViewCell(QWidget* parent) : QWidget(parent), ui_(new Ui::AddressPickViewCell)
{
    ui_->setupUi(this);
}

AddressPickViewCell::~AddressPickViewCell()
{
    delete ui_;
}

QLabel* AddressPickViewCell::addressPickLabel() const
{
    return ui_->addressPickLabel;
}

void AddressPickViewCell::setEntry(const QString& text, bool chosen)
{
    ui_->addressPickLabel->setText(text);
    const QColor colour = chosen ? colorWithHexColor("#00a0e9") : QColor(0x55, 0x55, 0x55);
    ui_->addressPickLabel->setStyleSheet(
        QStringLiteral("font-size: 16px; background: transparent; color: %1;").arg(colour.name()));
}

AddressPickViewCell* AddressPickViewCell::dequeue(QWidget* reusing)
{
    // The cast yields null for a null pointer as well as for a widget of another class, so both
    // lead to a new cell.
    if (auto* cell = qobject_cast<AddressPickViewCell*>(reusing))
        return cell;
    return new AddressPickViewCell;
}

void AddressPickViewCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ui_->addressPickLabel->setGeometry(rect());
}

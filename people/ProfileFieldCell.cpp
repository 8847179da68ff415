/*
 * Wraps the generated layout of a title and value row. It sets the look once, and on each resize
 * stretches the value label to the row's width; the caller fills both labels through the
 * accessors.
 */
#include "people/ProfileFieldCell.h"

#include "core/ui/Look.h"
#include "ui_ProfileFieldCell.h"

ProfileFieldCell::ProfileFieldCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent), ui_(new Ui::ProfileFieldCell)
{
    ui_->setupUi(this);
    Look::setTextLook(ui_->titleLabel, {.text = Look::ink, .background = Qt::transparent, .pixelSize = 14});
    Look::setTextLook(ui_->nickname, {.text = Look::slate, .background = Qt::transparent, .pixelSize = 14});
    setBackgroundColor(Look::offWhite);
}

// Defined here because the unique_ptr must see the complete Ui type.
ProfileFieldCell::~ProfileFieldCell() = default;

QLabel* ProfileFieldCell::titleLabel() const
{
    return ui_->titleLabel;
}

QLabel* ProfileFieldCell::nickname() const
{
    return ui_->nickname;
}

void ProfileFieldCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // In a row 320 wide the value gets 185 and ends at 305, 15 before the edge.
    ui_->nickname->setGeometry(120, 0, width() - 135, height());
}

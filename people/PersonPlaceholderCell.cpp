/*
 * Builds a table row around one word-wrapped label and places it again on each resize, so it
 * follows the row's width.
 */
#include "people/PersonPlaceholderCell.h"

#include "core/ui/Look.h"

PersonPlaceholderCell::PersonPlaceholderCell(const QString& identifier, const QString& labelName,
                                             const QColor& background)
    : TableViewCell(identifier)
{
    setObjectName(identifier);
    setBackgroundColor(background);
    label_ = Look::label(this, labelName, QRectF(), Look::slate, 14, Qt::AlignHCenter | Qt::AlignTop);
    label_->setWordWrap(true);
}

void PersonPlaceholderCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // A row 320 wide gives a label from 15 to 305.
    label_->setGeometry(15, 60, width() - 30, 40);
}

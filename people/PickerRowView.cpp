/*
 * Shows one text in a label that fills the whole row, with a colour that depends on whether the
 * row is chosen. A wheel asks dequeue() for a view and then fills it with setEntry().
 */
#include "people/PickerRowView.h"

#include "core/ui/Look.h"
#include "ui_PickerRowView.h"

PickerRowView::PickerRowView(QWidget* parent) : QWidget(parent), ui_(new Ui::PickerRowView)
{
    ui_->setupUi(this);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
PickerRowView::~PickerRowView() = default;

QLabel* PickerRowView::addressPickLabel() const
{
    return ui_->addressPickLabel;
}

void PickerRowView::setEntry(const QString& text, bool chosen)
{
    ui_->addressPickLabel->setText(text);
    const QColor colour = chosen ? Look::blue : Look::unchosenGrey;
    Look::setTextLook(ui_->addressPickLabel, {.text = colour, .background = Qt::transparent, .pixelSize = 16});
}

PickerRowView* PickerRowView::dequeue(QWidget* reusing)
{
    // The cast gives null both for no widget and for a widget of another class.
    if (auto* cell = qobject_cast<PickerRowView*>(reusing))
        return cell;
    return new PickerRowView;
}

void PickerRowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ui_->addressPickLabel->setGeometry(rect());
}

/*
 * Shows a pair of words side by side, coloured by whether the row is chosen. setEntry sets text
 * and style together, and resizeEvent splits the width between them.
 */
#include "people/SexPickerView.h"

#include "core/ui/Look.h"
#include "ui_SexPickerView.h"

SexPickerView::SexPickerView(QWidget* parent) : QWidget(parent), ui_(new Ui::SexPickerView)
{
    ui_->setupUi(this);
}

SexPickerView::~SexPickerView() = default;

QLabel* SexPickerView::sexTitleLabel() const
{
    return ui_->sexTitleLabel;
}

QLabel* SexPickerView::sexLabel() const
{
    return ui_->sexLabel;
}

void SexPickerView::setEntry(const QString& title, const QString& english, bool chosen)
{
    Look::Sheet look{.text = chosen ? Look::blue : Look::hairline, .background = Qt::transparent, .pixelSize = 17};
    ui_->sexTitleLabel->setText(title);
    Look::setTextLook(ui_->sexTitleLabel, look);
    ui_->sexLabel->setText(english);
    // The same sheet is reused, so both words share a colour and differ just in size.
    look.pixelSize = 13;
    Look::setTextLook(ui_->sexLabel, look);
}

void SexPickerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At width 200 each label gets 96, with a gap of 8 between them.
    const int half = width() / 2;
    ui_->sexTitleLabel->setGeometry(0, 0, half - 4, height());
    ui_->sexLabel->setGeometry(half + 4, 0, width() - half - 4, height());
}

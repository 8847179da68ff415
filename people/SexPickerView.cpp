#include "people/SexPickerView.h"

#include "helpers/ColorCommon.h"
#include "ui_SexPickerView.h"

SexPickerView::SexPickerView(QWidget* parent) : QWidget(parent), ui_(new Ui::SexPickerView)
{
    ui_->setupUi(this);
}

SexPickerView::~SexPickerView()
{
    delete ui_;
}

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
    const QString colour = colorWithHexColor(chosen ? "#00a0e9" : "#dfdfdf").name();
    ui_->sexTitleLabel->setText(title);
    ui_->sexTitleLabel->setStyleSheet(QStringLiteral("font-size: 17px; background: transparent; color: %1;").arg(colour));
    ui_->sexLabel->setText(english);
    ui_->sexLabel->setStyleSheet(QStringLiteral("font-size: 13px; background: transparent; color: %1;").arg(colour));
}

void SexPickerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = width() / 2;
    ui_->sexTitleLabel->setGeometry(0, 0, half - 4, height());
    ui_->sexLabel->setGeometry(half + 4, 0, width() - half - 4, height());
}

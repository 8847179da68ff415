/*
 * Shows the logo and version label from its own layout, recentring the logo on each resize.
 */
#include "core/settings/AboutProtocolView.h"

#include "platform/ui/ImageAssets.h"
#include "ui_AboutProtocolView.h"

AboutProtocolView::AboutProtocolView(QWidget* parent) : QWidget(parent), ui_(new Ui::AboutProtocolView)
{
    ui_->setupUi(this);
    ui_->logoImageView->setPixmap(ImageAssets::svg(QStringLiteral(":/images/aboutLogo.svg"), QSize(160, 160)));
}

AboutProtocolView::~AboutProtocolView()
{
    // Frees only the struct of pointers; the labels are child widgets, which Qt deletes.
    delete ui_;
}

QLabel* AboutProtocolView::logoImageView() const
{
    return ui_->logoImageView;
}

QLabel* AboutProtocolView::versionLabel() const
{
    return ui_->versionLabel;
}

void AboutProtocolView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QLabel* logo = ui_->logoImageView;
    logo->move((width() - logo->width()) / 2, logo->y());
    // Spans the full width, keeping the layout's y and height.
    ui_->versionLabel->setGeometry(0, ui_->versionLabel->y(), width(), ui_->versionLabel->height());
}

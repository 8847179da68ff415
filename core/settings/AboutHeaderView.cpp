/*
 * Fills the about screen's header from its layout and keeps the logo and version text centred as
 * the width changes.
 */
#include "core/settings/AboutHeaderView.h"

#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "ui_AboutHeaderView.h"

AboutHeaderView::AboutHeaderView(QWidget* parent) : QWidget(parent), ui_(new Ui::AboutHeaderView)
{
    ui_->setupUi(this);
    Look::setTextLook(ui_->versionLabel, {.text = Look::slate, .background = Qt::transparent, .pixelSize = 14});
    ui_->logoImageView->setPixmap(ImageAssets::svg(QStringLiteral(":/images/aboutLogo.svg"), QSize(160, 160)));
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
AboutHeaderView::~AboutHeaderView() = default;

QLabel* AboutHeaderView::logoImageView() const
{
    return ui_->logoImageView;
}

QLabel* AboutHeaderView::versionLabel() const
{
    return ui_->versionLabel;
}

void AboutHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QLabel* logo = ui_->logoImageView;
    // A logo 160 wide in a 375 wide view lands at x 107; y is kept.
    logo->move((width() - logo->width()) / 2, logo->y());
    ui_->versionLabel->setGeometry(0, ui_->versionLabel->y(), width(), ui_->versionLabel->height());
}

/*
 * Builds the unselectable grey row with its picture and hands out its two labels for the host to
 * fill.
 */
#include "core/ui/NothingTableViewCell.h"

#include "platform/ui/ImageAssets.h"
#include "ui_NothingTableViewCell.h"

NothingTableViewCell::NothingTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent), ui_(new Ui::NothingTableViewCell)
{
    // Creates the labels and the image view, so it must run before anything reads them through
    // ui_.
    ui_->setupUi(this);
    setObjectName("NothingTableViewCell");
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(QColor(QStringLiteral("#f6f7f9")));
    ui_->nothingImageView->setPixmap(ImageAssets::named(QStringLiteral("nothing.svg")));
}

NothingTableViewCell::~NothingTableViewCell()
{
    // Frees only the struct of pointers; the widgets are the cell's children and go with it.
    delete ui_;
}

QLabel* NothingTableViewCell::titleLabel() const
{
    return ui_->titleLabel;
}

QLabel* NothingTableViewCell::contentLabel() const
{
    return ui_->contentLabel;
}

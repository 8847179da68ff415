/*
 * Fills a table cell from its generated layout, turns selection off, and hands out the two labels
 * for the host to write to.
 */
#include "core/ui/EmptyListTableViewCell.h"

#include "platform/ui/ImageAssets.h"
#include "ui_EmptyListTableViewCell.h"

EmptyListTableViewCell::EmptyListTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent), ui_(new Ui::EmptyListTableViewCell)
{
    ui_->setupUi(this);
    setObjectName("NothingTableViewCell");
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(QColor(QStringLiteral("#f6f7f9")));
    ui_->nothingImageView->setPixmap(ImageAssets::named(QStringLiteral("nothing.svg")));
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// forward-declares that type.
EmptyListTableViewCell::~EmptyListTableViewCell() = default;

QLabel* EmptyListTableViewCell::titleLabel() const
{
    return ui_->titleLabel;
}

QLabel* EmptyListTableViewCell::contentLabel() const
{
    return ui_->contentLabel;
}

/*
 * Lays out a row with a name at a fixed place and an arrow that follows the row's right edge.
 */
#include "people/FindFriendsEntryCell.h"

#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"

FindFriendsEntryCell::FindFriendsEntryCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent)
{
    setObjectName("FindFriendsEntryCell");
    name_ = Look::label(this, "FinderPersonTypeNameLabel", QRectF(10, 12, 200, 21), Look::ink, 14);
    arrow_ = Look::picture(this, "enterImgView", QRect(0, 15, 8, 14));
    arrow_->setPixmap(ImageAssets::svg("1.5vxiayiyeda.svg", QSize(8, 14)));
}

void FindFriendsEntryCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // The arrow is 8 wide, so it ends 15 points short of the edge.
    arrow_->move(width() - 23, (height() - arrow_->height()) / 2);
}

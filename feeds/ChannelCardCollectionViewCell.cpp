/*
 * Shows one channel as an icon with a title below it. The constructor only creates the two
 * children, resizeEvent() places them from the cell's size, and setPageToolValue() fills them anew
 * for each channel, so a reused cell keeps nothing of its last one.
 */
#include "feeds/ChannelCardCollectionViewCell.h"

#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"

const QString ChannelCardCollectionViewCell::reuseIdentifier = QStringLiteral("homeWater");

ChannelCardCollectionViewCell::ChannelCardCollectionViewCell(const QString& identifier, QWidget* parent)
    : CollectionViewCell(identifier, parent)
{
    setObjectName("channelCard");
    toolImage_ = new ImageView(this, ImageView::ContentMode::AspectFit);
    toolImage_->setObjectName("toolImage");
    myLabel_ = Look::label(this, "myLabel", {}, Look::darkGrey, 12, Qt::AlignCenter);
}

void ChannelCardCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    CollectionViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    // In a cell of 125 by 95 the icon lands at x 47, y 17 and the title at y 66.
    toolImage_->setGeometry((w - 31) / 2, (h - 60) / 2, 31, 31);
    myLabel_->setGeometry(0, h - 29, w, 12);
}

void ChannelCardCollectionViewCell::setPageToolValue(const ChannelModel& channel)
{
    ImageLoader::shared().setImage(toolImage_, channel.icon_uri.text(), ImageAssets::named("noVideoCover"));
    myLabel_->setText(channel.toolbar_title.text());
    // Chosen for both kinds of channel, since a reused cell may still be grey.
    const QColor background = channel.isFixed() ? Look::pageGrey : Look::white;
    setBackgroundColor(background);
    setProperty("backgroundHex", background.name());
}

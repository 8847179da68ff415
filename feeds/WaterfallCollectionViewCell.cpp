/*
 * Draws the rounded card of a waterfall cell and holds the cover and the optional user parts,
 * while the derived class places them in layoutParts. The fill methods only store and show an
 * item's data; relayout then places the parts for the current width. A cell that never calls
 * addUserParts has no avatar, badge or name label, so it must not call fillUser.
 */
#include "feeds/WaterfallCollectionViewCell.h"

#include "core/ui/Look.h"
#include "feeds/WaterfallMetrics.h"
#include "helpers/ColorCommon.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/TextWrap.h"

#include <QPainter>
#include <QPainterPath>

WaterfallCollectionViewCell::WaterfallCollectionViewCell(const QString& identifier, QWidget* parent)
    : CollectionViewCell(identifier, parent)
{
    cover_ = new ImageView(this, ImageView::ContentMode::AspectFit);
    cover_->setObjectName("videoCoverImage");
    cover_->setBackgroundColor(Qt::black);
}

void WaterfallCollectionViewCell::addUserParts(const QString& avatarPlaceholder)
{
    avatarPlaceholder_ = avatarPlaceholder;
    headImage_ = new ImageView(this, ImageView::ContentMode::AspectFill);
    headImage_->setObjectName("headImage");
    headImage_->setCornerRadius(15);
    vipImage_ = new ImageView(this);
    vipImage_->setObjectName("vipImage");
    Look::setPicture(vipImage_, "1.5vipxiao.svg");
    nameLabel_ = Look::label(this, "nameLabel", {}, Look::slate, 12);
    // The handlers read userId_ when tapped, so a reused cell passes on the user of its latest
    // item.
    TapRecognizer::attach(headImage_, [this]() { userTapped(userId_); });
    TapRecognizer::attach(nameLabel_, [this]() { userTapped(userId_); });
}

void WaterfallCollectionViewCell::fillUser(const VideoListModel& item)
{
    userId_ = item.user_id.text();
    ImageLoader::shared().setImage(headImage_, item.portrait_uri.text(), ImageAssets::named(avatarPlaceholder_));
    vipImage_->setVisible(WaterfallMetrics::showsStarBadge(item.user_type));
    name_ = item.user_name.text();
    showName();
}

// A name longer than its line ends in "…", as the cell's other texts do.
void WaterfallCollectionViewCell::showName()
{
    // Shortens the full name kept in name_ and not the label's text, so a wider label gets the
    // lost letters back.
    nameLabel_->setText(TextWrap::elided(nameLabel_->fontMetrics(), name_, nameLabel_->width()));
}

void WaterfallCollectionViewCell::fillCommon(const VideoListModel& item, const QString& backgroundHex)
{
    ImageLoader::shared().setImage(cover_, item.cover_uri.text(), ImageAssets::named("noVideoCover"));
    // Only stored here; the parts move at the next relayout.
    textHeight_ = item.cellHeight;
    background_ = colorWithHexColor(backgroundHex);
    setProperty("backgroundHex", backgroundHex);
    update();
}

// layoutParts goes first, since showName cuts the name to the label's current width. A cell
// without a width is left alone until resizeEvent calls this again.
void WaterfallCollectionViewCell::relayout()
{
    if (width() > 0)
        layoutParts(width());
    if (nameLabel_)
        showName();
}

void WaterfallCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    CollectionViewCell::resizeEvent(event);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    // The mask clips child widgets too, which keeps the cover's square corners from sticking out.
    // It follows the size, so it is rebuilt at each resize.
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
    relayout();
}

void WaterfallCollectionViewCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Look::cardEdge, 0.5));
    painter.setBrush(background_);
    // The 0.5 pen is centred on its path, so moving the path in by 0.25 keeps the whole line
    // inside: a 160 wide cell gets a path from 0.25 to 159.75.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), cornerRadius, cornerRadius);
}

/*
 * Shows a video item as a cover, a row of counts, a description and its uploader, stacked from the
 * top down. setVideoItem() fills the texts and then calls relayout(), since layoutParts() measures
 * the like count and cuts the description from what was just stored. Positions below the
 * description shift with textHeight_, and user taps leave through the delegate.
 */
#include "feeds/WaterfallVideoCollectionViewCell.h"

#include "core/ui/Look.h"
#include "feeds/WaterfallMetrics.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/ImageView.h"

#include <QFontMetricsF>
#include <cmath>

const QString WaterfallVideoCollectionViewCell::reuseIdentifier = QStringLiteral("homeWater");
const QString WaterfallVideoCollectionViewCell::topicPageIdentifier = QStringLiteral("latest");

WaterfallVideoCollectionViewCell::WaterfallVideoCollectionViewCell(const QString& identifier, QWidget* parent)
    : WaterfallCollectionViewCell(identifier, parent)
{
    setObjectName("waterfallVideoCell");
    attentionImage_ = new ImageView(this);
    attentionImage_->setObjectName("attentionImage");
    Look::setPicture(attentionImage_, "1.5vxiaozan.svg");
    attentionImage_->setScaledContents(true);
    attentionLabel_ = Look::label(this, "attentionLabel", {}, Look::slate, 11);
    giftImage_ = new ImageView(this);
    giftImage_->setObjectName("giftImage");
    Look::setPicture(giftImage_, "1.5vxiaoliwu.svg");
    giftLabel_ = Look::label(this, "giftLabel", {}, Look::slate, 11);
    descLabel_ = Look::label(this, "descLabel", {}, Look::darkGrey, WaterfallMetrics::textFontSize,
                             Qt::AlignLeft | Qt::AlignTop);
    descLabel_->setWordWrap(true);
    addUserParts(QStringLiteral("avatar_default"));
}

void WaterfallVideoCollectionViewCell::setVideoItem(const VideoListModel& item)
{
    fillCommon(item, Look::white.name());
    attentionLabel_->setText(WaterfallMetrics::countText(item.praise_count));
    giftLabel_->setText(WaterfallMetrics::countText(item.gift_count));
    // Must be set before relayout(), which cuts the label's text from it; a reused cell would
    // otherwise show the previous description.
    note_ = item.video_note.text();
    fillUser(item);
    relayout();
}

void WaterfallVideoCollectionViewCell::layoutParts(qreal cw)
{
    const qreal t = textHeight_;
    cover_->setGeometry(Look::frame({0, 0, cw, cw}));
    attentionImage_->setGeometry(Look::frame({10, cw + 10, 10, 10}));
    // The like count's width, rounded up so the label is not narrower than its text, pushes the
    // gift parts to the right. At 20 wide the count spans 22 to 42, the gift picture starts at 52
    // and the gift count at 64.
    const qreal likes = std::ceil(QFontMetricsF(attentionLabel_->font())
                                      .boundingRect(QRectF(0, 0, cw, 400), Qt::AlignLeft, attentionLabel_->text())
                                      .width());
    attentionLabel_->setGeometry(Look::frame({22, cw + 10, likes, 10}));
    giftImage_->setGeometry(Look::frame({32 + likes, cw + 10, 10, 10}));
    giftLabel_->setGeometry(Look::frame({44 + likes, cw + 10, 60, 10}));
    // Placed before the text is set, because the cut below reads the label's width.
    descLabel_->setGeometry(Look::frame({10, cw + 30, cw - 20, t}));
    // The room is capped: it shows whole lines, the last ending in "…" when text is left over.
    descLabel_->setText(SharedHelpers::cappedText(note_, descLabel_->font(), descLabel_->width(), t));
    descLabel_->setVisible(t > 0);
    // The avatar starts 9 below the description and ends at cw + 69 + t, inside the cw + 80 + t
    // that WaterfallMetrics::fixedPart() and the text height give the cell.
    headImage_->setGeometry(Look::frame({10, cw + 39 + t, 30, 30}));
    vipImage_->setGeometry(Look::frame({30, cw + 59 + t, 10, 10}));
    nameLabel_->setGeometry(Look::frame({50, cw + 48 + t, cw - 50, 13}));
    // The badge overlaps the avatar's lower right corner and would be hidden beneath it.
    vipImage_->raise();
}

void WaterfallVideoCollectionViewCell::userTapped(const QString& userId)
{
    // A tap with no delegate set, or one already gone, does nothing.
    if (WaterfallVideoCollectionViewCellDelegate* delegate = delegate_.get())
        delegate->enterPersonHomePage(userId);
}

/*
 * Common base of the gift cards: a picture label carrying the gift's name and large image, a close
 * button, two arrows and a strip of gifts. Taps and arrows all end in pick(), which marks the
 * chosen model, has fillPersonInfo show it and redraws the strip. currentSelect_, model_ and the
 * picked marks change together there. addGiftCollection must have run before any pick, because
 * reloadStrip uses the strip unchecked.
 */
#include "playback/GiftCardView.h"

#include "core/ui/LargeTouchButton.h"
#include "core/ui/Look.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "playback/HorizontalStripLayout.h"

GiftCardView::GiftCardView(const QRect& frame, QWidget* parent) : QLabel(parent)
{
    setGeometry(frame);
    setScaledContents(true);
    // An image view that takes touches: the strip and the buttons sit on it.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

bool GiftCardView::isLarge()
{
    return DeviceProfile::is(414, 736);
}

void GiftCardView::buildTop(const Top& top)
{
    Look::setPicture(this, top.cardImage);
    const qreal w = width();
    const bool large = isLarge();
    giftName_ =
        Look::label(this, "giftName", QRectF((w - 100) / 2, top.nameTop, 100, 20), Look::white, 16, Qt::AlignCenter);
    giftName_->setTextFormat(Qt::PlainText);
    const qreal s = large ? 186 : 124;
    giftImageBig_ = new QLabel(this);
    giftImageBig_->setObjectName("giftImageBig");
    giftImageBig_->setScaledContents(true);
    // The picture starts below the name's 20 points and a gap of 16. On a card 300 wide the small
    // size, 124, leaves (300 - 124) / 2 = 88 at each side.
    giftImageBig_->setGeometry(Look::frame(QRectF((w - s) / 2, top.nameTop + 20 + 16, s, s)));

    shutDownBtn_ = new LargeTouchButton(this);
    shutDownBtn_->setObjectName("shutDownBtn");
    shutDownBtn_->setGeometry(int(w) - 28, 0, 28, 28);
    shutDownBtn_->setFlat(true);
    Look::setButtonImage(shutDownBtn_, top.closeImage, ImageAssets::named(top.closeImage));
    connect(shutDownBtn_, &QPushButton::clicked, this, [this]() { shutDownBtnClick(); });

    const qreal arrowY = giftImageBig_->geometry().center().y() + 0.5;
    leftBtn_ = new LargeTouchButton(this);
    leftBtn_->setObjectName("leftBtn");
    leftBtn_->setFlat(true);
    leftBtn_->setGeometry(Look::frame(QRectF(top.arrowInset, arrowY, 21, 21)));
    Look::setButtonImage(leftBtn_, "1.5vfanhui.svg", ImageAssets::svg("1.5vfanhui.svg"));
    connect(leftBtn_, &QPushButton::clicked, this, &GiftCardView::pickPreviousGift);

    rightBtn_ = new LargeTouchButton(this);
    rightBtn_->setObjectName("rightBtn");
    rightBtn_->setFlat(true);
    // The right inset is measured to the arrow's left edge, so it includes the arrow's own 21: on
    // a card 300 wide, an inset of 31 leaves 10 free at the right.
    rightBtn_->setGeometry(Look::frame(QRectF(w - top.rightArrowInset, arrowY, 21, 21)));
    Look::setButtonImage(rightBtn_, "1.5vxiayiyeda.svg", ImageAssets::svg("1.5vxiayiyeda.svg"));
    connect(rightBtn_, &QPushButton::clicked, this, &GiftCardView::pickNextGift);
}

void GiftCardView::addFirstLine(qreal y)
{
    firstLine_ = new QWidget(this);
    firstLine_->setObjectName("firstLine");
    firstLine_->setGeometry(Look::frame(QRectF(23, y, width() - 46, 0.5)));
    Look::setBackground(firstLine_, Look::hairline);
}

void GiftCardView::addGiftCollection(const QRectF& frame, QSizeF itemSize)
{
    giftCollection_ = new CollectionView(new HorizontalStripLayout(itemSize, HorizontalStripLayout::giftSpacing,
                                                                   HorizontalStripLayout::giftSpacing),
                                         this);
    giftCollection_->setObjectName("giftCollection");
    giftCollection_->setGeometry(Look::frame(frame));
    giftCollection_->setBounces(false);
    giftCollection_->setShowsScrollIndicator(false);
    Look::setBackground(giftCollection_, Look::white);
    giftCollection_->setDataSource(this);
}

int GiftCardView::numberOfItems(CollectionView&, int)
{
    return int(emojiDataArray_.size());
}

void GiftCardView::didSelectItem(CollectionView&, const IndexPath& path)
{
    // Keeps pick()'s precondition, as it indexes the list without a check of its own.
    if (path.item() >= 0 && path.item() < emojiDataArray_.size())
        pick(path.item());
}

// Needs an index inside emojiDataArray_. The marks are set on all the models before the reload, so
// the redraw already finds the new pick and no earlier one stays marked.
void GiftCardView::pick(int index)
{
    currentSelect_ = index;
    for (int i = 0; i < emojiDataArray_.size(); ++i)
        emojiDataArray_[i]->setPicked(i == index);
    model_ = emojiDataArray_[index];
    fillPersonInfo(model_);
    reloadStrip();
}

void GiftCardView::reloadStrip()
{
    // A reload redraws the cells where they are; only the arrows move the strip (even past its end).
    const QPointF offset = giftCollection_->contentOffset();
    giftCollection_->reloadData();
    giftCollection_->setContentOffset(offset);
}

void GiftCardView::pickPreviousGift()
{
    if (currentSelect_ == 0 || emojiDataArray_.isEmpty())
        return;
    pick(currentSelect_ - 1);
    // Read after pick(), which has put the offset back and lowered currentSelect_. If a step were
    // 70, going from gift 3 to 2 at offset 210 compares 210 with 140 and moves to 140; qMax stops
    // a shorter remainder at 0.
    const qreal x = giftCollection_->contentOffset().x();
    if (x > currentSelect_ * HorizontalStripLayout::giftStep)
        giftCollection_->setContentOffset(QPointF(qMax(0.0, x - HorizontalStripLayout::giftStep), 0));
}

void GiftCardView::pickNextGift()
{
    if (emojiDataArray_.isEmpty())
        return;
    // At the last gift the arrow changes neither the pick nor the strip; an index beyond the list
    // is brought back to its last entry.
    if (currentSelect_ + 1 >= emojiDataArray_.size()) {
        currentSelect_ = qint32(emojiDataArray_.size() - 1);
        return;
    }
    pick(currentSelect_ + 1);
    const qreal x = giftCollection_->contentOffset().x();
    // Moves by one step at most, and just when the strip lags behind the pick. If a step were 70,
    // picking gift 1 at offset 0 moves to 70, while an offset already at 70 or more stays.
    if (x < currentSelect_ * HorizontalStripLayout::giftStep)
        giftCollection_->setContentOffset(QPointF(x + HorizontalStripLayout::giftStep, 0));
}

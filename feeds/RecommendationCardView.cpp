/*
 * Builds a card as three layers, player view, cover and play mark, and passes a tap on the cover
 * to the delegate.
 */
#include "feeds/RecommendationCardView.h"

#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"

RecommendationCardView::RecommendationCardView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    setObjectName("recommendationCard");
    setGeometry(frame);
    Look::setPanel(this, Qt::white);
    playerView_ = new QWidget(this);
    playerView_->setObjectName("playerView");
    // rect() is read after setGeometry(frame), so it already has the card's size.
    playerView_->setGeometry(rect());
    cover_ = new ImageView(playerView_, ImageView::ContentMode::AspectFit);
    cover_->setObjectName("videoCover");
    cover_->setGeometry(rect());
    cover_->setBackgroundColor(Qt::black);
    auto* playMark = new QLabel(cover_);
    playMark->setObjectName("playMark");
    const QPixmap play = ImageAssets::named("play");
    // Without the picture the mark still gets a box of 50 by 50, at 136, 136 in a card 323 wide
    // and high.
    const int side = play.isNull() ? 50 : qRound(play.deviceIndependentSize().width());
    playMark->setPixmap(play);
    playMark->setScaledContents(true);
    playMark->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
    // Mouse events fall through the mark, and through the cover below, to the widgets under them.
    playMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RecommendationCardView::tapCover()
{
    if (RecommendationCardViewDelegate* delegate = delegate_.get())
        delegate->playVideo();
}

/*
 * Sets up paging over cards placed in the content view, and finds a card by its tag, 100 plus its
 * index, which the page has to put on it.
 */
#include "feeds/RecommendationStripView.h"

#include "feeds/RecommendationCardView.h"

#include <cmath>

RecommendationStripView::RecommendationStripView(const QRect& frame, int parentWidth, QWidget* parent)
    : ScrollView(parent)
{
    setObjectName("recommendScrollView");
    setGeometry(0, frame.y(), parentWidth, frame.height());
    // The strip spans the parent's width, and the overhang is what lies outside the page frame:
    // for a frame at 11, 338 wide, in a parent of 375 it is 11 and 26.
    setOverhang(frame.x(), parentWidth - frame.right() - 1);
    setPagingEnabled(true);
    setShowsScrollIndicator(false);
    contentView();
}

int RecommendationStripView::pageAt() const
{
    // A settled offset is a whole number of pages; the margin keeps rounding from losing one.
    return pageWidth() > 0 ? int(std::floor(contentOffset().x() / pageWidth() + 0.001)) : 0;
}

RecommendationCardView* RecommendationStripView::cardAt(int index)
{
    for (QObject* child : contentView()->children())
        if (auto* card = qobject_cast<RecommendationCardView*>(child);
            card && card->property("tag").toInt() == 100 + index)
            return card;
    return nullptr;
}

void RecommendationStripView::removeCards()
{
    // Works on a copy, because setParent(nullptr) changes the list it came from.
    const QObjectList children = contentView()->children();
    for (QObject* child : children)
        if (auto* card = qobject_cast<RecommendationCardView*>(child)) {
            card->hide();
            // Detached at once, so cardAt cannot find an old card under a reused tag before
            // deleteLater takes effect.
            card->setParent(nullptr);
            card->deleteLater();
        }
}

void RecommendationStripView::tapAt(QPoint point)
{
    // The point may hit a widget inside a card, so walk up from it until a card is met; with none,
    // the tap does nothing.
    for (QWidget* under = childAt(point); under; under = under->parentWidget())
        if (auto* card = qobject_cast<RecommendationCardView*>(under))
            return card->tapCover();
}

#pragma once

#include "platform/ui/ScrollView.h"

class RecommendationCardView;

// The paging strip of recommendation cards. It is as wide as the screen while it pages by its
// frame's width, so the neighbours' edges show beside the middle card; a tap on any card's
// cover goes to that card.
class RecommendationStripView : public ScrollView {
    Q_OBJECT
public:
    // `frame` is where the pages stand in the parent; the strip reaches `parentWidth`.
    RecommendationStripView(const QRect& frame, int parentWidth, QWidget* parent);

    // Index of the card at rest in the middle.
    int pageAt() const;
    RecommendationCardView* cardAt(int index);
    void removeCards();

protected:
    void tapAt(QPoint point) override;
};

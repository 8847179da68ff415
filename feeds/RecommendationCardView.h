#pragma once

#include "core/shell/WeakDelegate.h"
#include "feeds/RecommendationCardViewDelegate.h"

#include <QWidget>

class ImageView;

// One square card of the recommendation strip: the video's cover with a play mark, over the
// view the page puts its player in. The strip holding it sees the taps (a drag that starts on a
// card moves the strip) and hands a tap on the cover here, which tells the delegate.
class RecommendationCardView : public QWidget {
    Q_OBJECT
public:
    explicit RecommendationCardView(const QRect& frame, QWidget* parent = nullptr);

    void setDelegate(RecommendationCardViewDelegate* delegate) { delegate_.set(delegate); }
    QWidget* playerView() const { return playerView_; }
    ImageView* cover() const { return cover_; }
    void tapCover();

private:
    QWidget* playerView_;
    ImageView* cover_;
    WeakDelegate<RecommendationCardViewDelegate> delegate_;
};

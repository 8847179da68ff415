#pragma once

#include "core/shell/WeakDelegate.h"
#include "feeds/RecommendationInfoViewDelegate.h"

#include <QWidget>

class ImageView;
class LoadingButton;
class QLabel;
class QPushButton;
class VideoListModel;

// The info panel under the recommendation cards: like and share buttons, like and play
// counts, the description, the uploader's avatar, name and star badge, and the follow button.
// The page fills it; taps go to the delegate.
class RecommendationInfoView : public QWidget {
    Q_OBJECT
public:
    explicit RecommendationInfoView(const QRect& frame, QWidget* parent = nullptr);

    void setDelegate(RecommendationInfoViewDelegate* delegate) { delegate_.set(delegate); }
    // Shows the item; the follow button is hidden on the signed-in user's own item.
    void fill(const VideoListModel& item);
    // The like count as the panel shows it, its label sized to it.
    void showLikeCount(const QString& count);
    void setLiked(bool liked);
    bool isLiked() const;
    void setFollowing(bool following);
    bool isFollowing() const;

    // Counts up to 100000 as they are, above it in units of ten thousand ("10.0万").
    static QString countText(const QString& count);

    QPushButton* likeButton() const { return doPraise_; }
    QPushButton* shareButton() const { return doShare_; }
    QLabel* likeLabel() const { return praiseLabel_; }
    QLabel* playLabel() const { return playLabel_; }
    QLabel* playIcon() const { return playIcon_; }
    QLabel* descriptionLabel() const { return videoDesc_; }
    ImageView* avatar() const { return headImage_; }
    QLabel* nameLabel() const { return nameLabel_; }
    LoadingButton* followButton() const { return attentionBtn_; }
    QLabel* starBadge() const { return vipImage_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void build();
    void layoutCounts();
    void layoutOneRow();
    RecommendationInfoViewDelegate* delegate() const { return delegate_.get(); }

    QPushButton* doPraise_ = nullptr;
    QPushButton* doShare_ = nullptr;
    QLabel* praiseIcon_ = nullptr;
    QLabel* praiseLabel_ = nullptr;
    QLabel* playIcon_ = nullptr;
    QLabel* playLabel_ = nullptr;
    QLabel* videoDesc_ = nullptr;
    ImageView* headImage_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    LoadingButton* attentionBtn_ = nullptr;
    QLabel* vipImage_ = nullptr;
    WeakDelegate<RecommendationInfoViewDelegate> delegate_;
    bool oneRow_ = false;
};

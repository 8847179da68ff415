#pragma once

#include "core/net/GiftCommands.h"
#include "core/shell/PagedList.h"
#include "core/shell/WeakDelegate.h"
#include "playback/GiftCardView.h"
#include "playback/GiftSendersCardViewDelegate.h"

class LoadingButton;

// The card over the detail screen that shows who gave the video which gift: one gift at a time
// with its giver (follow button included) above a strip of all gifts, loaded page by page while
// the strip scrolls.
class GiftSendersCardView : public GiftCardView {
    Q_OBJECT
public:
    GiftSendersCardView(const QRect& frame, const QString& videoId, QWidget* parent = nullptr);

    // Held weakly.
    void setDelegate(GiftSendersCardViewDelegate* delegate) { delegate_.set(delegate); }

    QString videoId() const { return videoId_; }
    // The page on its way, else the last one taken.
    qint32 pageIndex() const { return pages_->isLoading() ? pages_->loadingPage() : pages_->pageIndex(); }
    bool isDuringLoad() const { return pages_->isLoading(); }
    double giftScrollX() const { return giftScrollX_; }

    QLabel* timeLabel() const { return timeLabel_; }
    QWidget* personInfoView() const { return personInfoView_; }
    QLabel* headImage() const { return headImage_; }
    LoadingButton* followButton() const { return followButton_; }
    QLabel* nameLabel() const { return nameLabel_; }
    QLabel* personNote() const { return personNote_; }
    QLabel* vipImage() const { return vipImage_; }

    void fillPersonInfo(const Record& record) override;
    void shutDownBtnClick() override;
    void followTapped();

    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;

private:
    void takePage(int pageIndex);
    void pageFailed(int pageIndex, const CommandFailure& failure);
    void pageEnded();
    void stripScrolled();
    void showFollowLook(bool followed);
    void buildPanel(qreal top);

    WeakDelegate<GiftSendersCardViewDelegate> delegate_;
    QString videoId_;
    PagedList<Record>* pages_;
    bool redrawing_ = false;
    double giftScrollX_ = 0;

    QLabel* timeLabel_ = nullptr;
    QWidget* personInfoView_ = nullptr;
    QLabel* headImage_ = nullptr;
    LoadingButton* followButton_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* personNote_ = nullptr;
    QLabel* vipImage_ = nullptr;
};

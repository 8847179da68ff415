#pragma once

#include "core/shell/WeakDelegate.h"
#include "playback/GiftCardView.h"
#include "playback/GiftSenderCustomViewdelegate.h"

class SLButton;

// The card over the detail screen that shows who gave the video which gift: one gift at a time
// with its giver (follow button included) above a strip of all gifts, loaded page by page while
// the strip scrolls.
class GiftSenderCustomView : public GiftCardView {
    Q_OBJECT
public:
    static constexpr int pageSize = 20;

    GiftSenderCustomView(const QRect& frame, const QString& vedioId, QWidget* parent = nullptr);

    // Held weakly.
    void setDelegate(GiftSenderCustomViewdelegate* delegate) { delegate_.set(delegate); }

    QString vedioId() const { return vedioId_; }
    qint32 gift_pageIndex() const { return gift_pageIndex_; }
    bool isDuringLoad() const { return isDuringLoad_; }
    double giftScrollX() const { return giftScrollX_; }

    QLabel* timeLable() const { return timeLable_; }
    QWidget* perinfoView() const { return perinfoView_; }
    QLabel* headImage() const { return headImage_; }
    SLButton* attenBtn() const { return attenBtn_; }
    QLabel* nameLable() const { return nameLable_; }
    QLabel* perDesc() const { return perDesc_; }
    QLabel* vipImage() const { return vipImage_; }

    void setperInfoByModel(const Record& record) override;
    void shutDownBtnClick() override;
    void attentClick();

    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;

private:
    void ladownData();
    void takePage(const QVariantMap& reply);
    void stripScrolled();
    void showFollowLook(bool followed);
    void buildPanel(qreal top);

    WeakDelegate<GiftSenderCustomViewdelegate> delegate_;
    QString vedioId_;
    qint32 gift_pageIndex_ = 0;
    bool isDuringLoad_ = false;
    double giftScrollX_ = 0;

    QLabel* timeLable_ = nullptr;
    QWidget* perinfoView_ = nullptr;
    QLabel* headImage_ = nullptr;
    SLButton* attenBtn_ = nullptr;
    QLabel* nameLable_ = nullptr;
    QLabel* perDesc_ = nullptr;
    QLabel* vipImage_ = nullptr;
};

#pragma once

#include "core/model/GiftModel.h"
#include "platform/ui/CollectionViewDataSource.h"

#include <QLabel>
#include <QList>
#include <memory>

class CollectionView;
class LargeTouchButton;

// What the send-gift and gift senders cards share: the picked gift's name and large picture
// over a strip of gifts, the close button, and picking a gift by a tap or by the arrows.
class GiftCardView : public QLabel, public CollectionViewDataSource {
    Q_OBJECT
public:
    using Record = std::shared_ptr<GiftModel>;

    // Both cards have the larger layout only on the 414 x 736 screen.
    static bool isLarge();

    QList<Record> emojiDataArray() const { return emojiDataArray_; }
    qint32 currentSelect() const { return currentSelect_; }
    Record model() const { return model_; }

    QLabel* giftName() const { return giftName_; }
    QLabel* giftImageBig() const { return giftImageBig_; }
    LargeTouchButton* shutDownBtn() const { return shutDownBtn_; }
    LargeTouchButton* leftBtn() const { return leftBtn_; }
    LargeTouchButton* rightBtn() const { return rightBtn_; }
    QWidget* firstLine() const { return firstLine_; }
    CollectionView* giftCollection() const { return giftCollection_; }

    // Shows the record in the card's large area.
    virtual void fillPersonInfo(const Record& record) = 0;

    void pickPreviousGift();
    void pickNextGift();
    virtual void shutDownBtnClick() = 0;

    int numberOfItems(CollectionView& view, int section) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;

protected:
    struct Top {
        QString cardImage;
        QString closeImage;
        qreal nameTop;
        qreal arrowInset;  // the left arrow's x
        qreal rightArrowInset;  // the right arrow's distance from the card's right edge
    };
    explicit GiftCardView(const QRect& frame, QWidget* parent);

    // giftName, giftImageBig, the close button and the arrows, in this order.
    void buildTop(const Top& top);
    void addFirstLine(qreal y);
    void addGiftCollection(const QRectF& frame, QSizeF itemSize);

    // Picks record `index` (it must exist): it alone is marked, becomes `model`, is shown and
    // the strip redraws.
    void pick(int index);
    void reloadStrip();
    void setModel(const Record& record) { model_ = record; }
    void setRecords(QList<Record> records) { emojiDataArray_ = std::move(records); }
    void appendRecord(const Record& record) { emojiDataArray_.append(record); }

private:
    QList<Record> emojiDataArray_;
    qint32 currentSelect_ = 0;
    Record model_;

    QLabel* giftName_ = nullptr;
    QLabel* giftImageBig_ = nullptr;
    LargeTouchButton* shutDownBtn_ = nullptr;
    LargeTouchButton* leftBtn_ = nullptr;
    LargeTouchButton* rightBtn_ = nullptr;
    QWidget* firstLine_ = nullptr;
    CollectionView* giftCollection_ = nullptr;
};

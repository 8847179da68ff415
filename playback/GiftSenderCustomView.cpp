/*
 * Lays out a card from top to bottom as gift picture, time, strip of gifts and giver panel, and
 * feeds the strip page by page. ladownData requests the page in gift_pageIndex_, takePage adds the
 * reply's rows to the list kept by GiftCardView, and stripScrolled moves the index on and requests
 * again near the end. isDuringLoad_ stays set from the request until its reply is handled, so
 * scrolling can't start a second request meanwhile. setperInfoByModel fills the picture and panel
 * and stores the record that attentClick later follows or unfollows.
 */
#include "playback/GiftSenderCustomView.h"

#include "categories/TolvanKit.h"
#include "core/net/QVLumekoNetService.h"
#include "core/net/ServerReply.h"
#include "core/session/SessionId.h"
#include "core/ui/SLButton.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "playback/HorizontalStripLayout.h"
#include "playback/LittleGiftCollectionViewCell.h"
#include "playback/PlaybackCommand.h"
#include "playback/PlaybackLook.h"
#include "playback/PublishTime.h"

#include <QPainterPath>
#include <QRegion>

GiftSenderCustomView::GiftSenderCustomView(const QRect& frame, const QString& vedioId, QWidget* parent)
    : GiftCardView(frame, parent), vedioId_(vedioId)
{
    setObjectName("GiftSenderCustomView");
    const bool large = isLarge();
    const qreal w = width();
    // The request goes out before the child widgets exist. takePage redraws the strip, so the
    // reply has to arrive after the constructor has finished.
    ladownData();

    buildTop({large ? "lookGiftcardplus" : "lookGiftcard", "guanbi01-nomal", large ? 73.0 : 60.0, large ? 35.0 : 30.0,
              large ? 56.0 : 51.0});
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a picture at y 100 with
    // height 50 has bottom 149, so its edge is 150 and the time starts at 155.
    const qreal timeTop = giftImageBig()->geometry().bottom() + 1 + 5;
    timeLable_ = PlaybackLook::label(this, "timeLable", QRectF(10, timeTop, w - 20, 10), "#8497a2", 10, Qt::AlignCenter);
    addFirstLine(timeTop + 10 + 10);
    const qreal stripTop = firstLine()->y() + 0.5;
    // The height 67 stands in the strip's frame, in the item size and in the buildPanel call
    // below; the three have to change together or the panel overlaps the strip or leaves a gap.
    addGiftCollection(QRectF(23, stripTop, w - 46, 67), QSizeF(44, 67));
    // cellForItem casts whatever it dequeues under this identifier, so the class registered here
    // and the cast there must match.
    giftCollection()->registerClass<LittleGiftCollectionViewCell>(LittleGiftCollectionViewCell::reuseIdentifier);
    connect(giftCollection(), &ScrollView::scrolled, this, &GiftSenderCustomView::stripScrolled);
    buildPanel(stripTop + 67 + 10);
}

// Builds the giver's panel with its upper edge at `top`. Its children are placed in the panel's
// own coordinates, not the card's.
void GiftSenderCustomView::buildPanel(qreal top)
{
    const bool large = isLarge();
    const qreal w = width();
    perinfoView_ = new QWidget(this);
    perinfoView_->setObjectName("perinfoView");
    perinfoView_->setGeometry(PlaybackLook::frame(QRectF(large ? 23 : 20, top, large ? w - 46 : w - 40, 60)));
    PlaybackLook::setBackground(perinfoView_, "#fafafa");
    QPainterPath shape;
    const QRectF r(QPointF(0, 0), QSizeF(perinfoView_->size()));
    // Cuts the panel to square upper corners and lower corners of radius 12, half of the 24-wide
    // arc boxes. Negative sweeps run clockwise: from 0 down to the bottom edge, then from 270 up
    // to the left edge.
    shape.moveTo(r.topLeft());
    shape.lineTo(r.topRight());
    shape.lineTo(r.right(), r.bottom() - 12);
    shape.arcTo(QRectF(r.right() - 24, r.bottom() - 24, 24, 24), 0, -90);
    shape.lineTo(r.left() + 12, r.bottom());
    shape.arcTo(QRectF(r.left(), r.bottom() - 24, 24, 24), 270, -90);
    shape.closeSubpath();
    perinfoView_->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    const qreal p = perinfoView_->width();

    headImage_ = new QLabel(perinfoView_);
    headImage_->setObjectName("headImage");
    headImage_->setGeometry(10, 10, 40, 40);
    headImage_->setScaledContents(true);
    headImage_->setMask(QRegion(0, 0, 40, 40, QRegion::Ellipse));

    attenBtn_ = new SLButton(perinfoView_);
    attenBtn_->setObjectName("attenBtn");
    // Both layouts put the button 60 before the panel's right edge. In the small one at w = 320
    // the panel is 280 wide and the button spans 220 to 270, while the labels below end at 60 +
    // 150 = 210.
    attenBtn_->setGeometry(PlaybackLook::frame(QRectF(large ? w - 106 : w - 100, 18, 50, 24)));
    attenBtn_->setFont(PlaybackLook::systemFont(11));
    connect(attenBtn_, &QPushButton::clicked, this, &GiftSenderCustomView::attentClick);

    nameLable_ = PlaybackLook::label(perinfoView_, "nameLable", QRectF(60, 13, p - 130, 15), "#666666", 14);
    perDesc_ = PlaybackLook::label(perinfoView_, "perDesc", QRectF(60, 35, p - 130, 12), "#8497a2", 10);

    // The badge is a sibling of the portrait, since the portrait's round mask would clip a child.
    // Being created later, it lies on top of the portrait's lower right part.
    vipImage_ = new QLabel(perinfoView_);
    vipImage_->setObjectName("vipImage");
    vipImage_->setGeometry(38, 38, 12, 12);
    vipImage_->setProperty("imageName", "1.5vipxiao.svg");
    vipImage_->setPixmap(ImageAssets::svg("1.5vipxiao.svg", QSize(12, 12)));
    vipImage_->hide();
}

// Requests the page in gift_pageIndex_; callers set the index first. The flag goes up before the
// request so that scrolling in between asks for nothing.
void GiftSenderCustomView::ladownData()
{
    isDuringLoad_ = true;
    QVariantMap info{{"page_size", QString::number(pageSize)}, {"page_index", QString::number(gift_pageIndex_)}};
    if (!vedioId_.isEmpty())
        info.insert("video_id", vedioId_);
    // The reply may come after the card is destroyed; the QPointer is null by then and the
    // callbacks do nothing.
    QPointer<GiftSenderCustomView> self(this);
    QVLumekoNetService::sharedInstance().getVedioListWithPhone(
        PlaybackCommand::envelope("giftreceivedbyvideo", info),
        [self](const QVariantMap& reply) {
            if (self)
                self->takePage(reply);
        },
        [self](const QString&) {
            if (self)
                self->isDuringLoad_ = false;
        },
        this);
}

// Handles the reply for the page in gift_pageIndex_. Page 0 starts the list afresh, later pages
// add to it. The delegate hears about gifts after page 0 only, once the first record has been
// picked.
void GiftSenderCustomView::takePage(const QVariantMap& reply)
{
    if (gift_pageIndex_ == 0)
        setRecords({});
    if (ServerReply::isSuccess(reply)) {
        const QVariantList rows = ServerReply::data(reply).value("page_result").toList();
        for (const QVariant& row : rows) {
            auto record = std::make_shared<EmojiModel>();
            record->setValuesForKeysWithDictionary(row.toMap());
            // New records come in unmarked, so a later page doesn't add a second picked gift to
            // the strip.
            record->giftselectState = QStringLiteral("0");
            appendRecord(record);
        }
        if (gift_pageIndex_ == 0) {
            if (!emojiDataArray().isEmpty())
                pick(0);
            if (auto* delegate = delegate_.get())
                delegate->loadVedioState(emojiDataArray().isEmpty() ? QStringLiteral("NO") : QStringLiteral("YES"));
        } else if (rows.isEmpty()) {
            // An empty page takes the index back, so the next scroll to the end asks for the same
            // page again: if page 3 is empty the index returns to 2, and stripScrolled raises it
            // to 3.
            --gift_pageIndex_;
        }
    } else {
        TolvanKit::alertViewMySelf(ServerReply::errtext(reply));
    }
    giftScrollX_ = double(emojiDataArray().size()) * HorizontalStripLayout::giftStep;
    reloadStrip();
    // Cleared after the redraw, so that a scroll signal sent by reloadStrip can't request the next
    // page.
    isDuringLoad_ = false;
}

// Asks for the next page once the visible part reaches the end held in giftScrollX_. The card's
// width is used, 46 more than the strip's, so the request starts that much earlier.
void GiftSenderCustomView::stripScrolled()
{
    if (giftCollection()->contentOffset().x() + width() >= giftScrollX_ && !isDuringLoad_) {
        ++gift_pageIndex_;
        ladownData();
    }
}

CollectionViewCell* GiftSenderCustomView::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = static_cast<LittleGiftCollectionViewCell*>(
        view.dequeueReusableCell(LittleGiftCollectionViewCell::reuseIdentifier));
    cell->setvalueForGiftSendView(*emojiDataArray().at(path.item()));
    return cell;
}

// Fills the large area from `record`, which must not be null. The model is set along with the
// display, so that attentClick acts on the giver on screen.
void GiftSenderCustomView::setperInfoByModel(const Record& record)
{
    setModel(record);
    // The badge appears from sender_type 11 upwards; 10 hides it.
    vipImage_->setVisible(record->sender_type.integerValue() >= 11);
    giftName()->setText(record->gift_name.text());
    const QPixmap placeholder = ImageAssets::named("noVedioDate");
    ImageLoader::shared().setImage(giftImageBig(), record->gift_icon_uri.text(), placeholder);
    timeLable_->setText(PublishTime::relative(record->send_gift_time.text()));
    ImageLoader::shared().setImage(headImage_, record->sender_portrait_uri.text(), placeholder);
    nameLable_->setText(record->sender_name.text());
    // Viewers get no follow button on a gift they sent themselves.
    attenBtn_->setHidden(SessionId::shareInstance().qiniTokenModel().user_id.text() == record->sender_id.text());
    showFollowLook(record->sender_attention_state == QStringLiteral("true"));
    perDesc_->setText(record->sender_note.text());
}

// Sets text and colours together for either state. The two properties keep the colours readable
// from outside the style sheet, and the radius 12 is half the button's height of 24, which gives
// round ends.
void GiftSenderCustomView::showFollowLook(bool followed)
{
    attenBtn_->setText(followed ? QStringLiteral("已关注") : QStringLiteral("＋关注"));
    const QString text = followed ? "#666666" : "#ffffff";
    const QString background = followed ? "#dddddd" : "#00a0e9";
    attenBtn_->setProperty("backgroundHex", background);
    attenBtn_->setProperty("textHex", text);
    attenBtn_->setStyleSheet(QString("QPushButton { color: %1; background: %2; border: none; border-radius: 12px; }")
                                 .arg(text, background));
}

void GiftSenderCustomView::shutDownBtnClick()
{
    if (auto* delegate = delegate_.get())
        delegate->shutDownView();
}

// Asks the server for the opposite of the giver's present follow state. With no record picked it
// returns before the loading look starts, as no reply would end it.
void GiftSenderCustomView::attentClick()
{
    const Record giver = model();
    if (!giver)
        return;
    attenBtn_->showLoading();
    const bool following = giver->sender_attention_state == QStringLiteral("true");
    QPointer<GiftSenderCustomView> self(this);
    QVLumekoNetService::sharedInstance().getVedioListWithPhone(
        PlaybackCommand::envelope("attentiondo", {{"action_mark", following ? "false" : "true"},
                                                  {"user_id", giver->sender_id.text()}}),
        [self](const QVariantMap& reply) {
            if (!self)
                return;
            // A refusal leaves the record and the button's colours as they were; only a successful
            // reply changes them.
            if (!ServerReply::isSuccess(reply)) {
                self->attenBtn_->hideLoading(true);
                return TolvanKit::alertViewMySelf(ServerReply::errtext(reply));
            }
            // The record shown now is the one whose state flips.
            if (const Record shown = self->model()) {
                const bool nowFollowing = shown->sender_attention_state != QStringLiteral("true");
                shown->sender_attention_state = nowFollowing ? QStringLiteral("true") : QStringLiteral("false");
                self->attenBtn_->hideLoading(false);
                self->showFollowLook(nowFollowing);
            } else {
                self->attenBtn_->hideLoading(true);
            }
        },
        [self](const QString&) {
            if (self)
                self->attenBtn_->hideLoading(true);
        },
        this);
}

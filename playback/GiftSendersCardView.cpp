/*
 * Shows a video's gifts on a card, with the picked gift's picture and time over the strip and its
 * giver in a panel below. A PagedList fetches the pages and reports back by signals: takePage
 * copies its rows into the list of GiftCardView, pageFailed deals with errors, and both lead to
 * pageEnded, which measures and redraws the strip. stripScrolled asks for the next page near the
 * end, unless a page is loading or redrawing_ says that the card itself moved the strip.
 * followTapped works on the record that fillPersonInfo stored last.
 */
#include "playback/GiftSendersCardView.h"

#include "core/net/FollowCommands.h"
#include "core/net/GiftCommands.h"
#include "core/session/Session.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "core/ui/OneLineText.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "playback/GiftSenderCollectionViewCell.h"
#include "playback/HorizontalStripLayout.h"
#include "playback/PlaybackLook.h"
#include "shared/PublishTime.h"

#include <QPainterPath>
#include <QRegion>

// The fetch function holds its own copy of videoId, because it runs again for later pages, when
// the constructor's reference may no longer be valid.
GiftSendersCardView::GiftSendersCardView(const QRect& frame, const QString& videoId, QWidget* parent)
    : GiftCardView(frame, parent), videoId_(videoId),
      pages_(new PagedList<Record>(this, [videoId](int pageIndex, const PagedList<Record>::Reply& reply) {
          GiftCommands::giftsOfVideo(
              videoId, pageIndex, reply.context(), [reply](const Gifts& gifts) { reply.take(gifts); }, reply.failed());
      }))
{
    setObjectName("GiftSendersCardView");
    const bool large = isLarge();
    const qreal w = width();
    connect(pages_, &PagedListBase::pageTaken, this, &GiftSendersCardView::takePage);
    connect(pages_, &PagedListBase::noMorePages, this, &GiftSendersCardView::pageEnded);
    connect(pages_, &PagedListBase::pageFailed, this, &GiftSendersCardView::pageFailed);
    // Started after the three signals are connected, so that no result is missed, but before the
    // strip exists. takePage and pageEnded use the strip, so results have to arrive after the
    // constructor has finished.
    pages_->reloadFirstPage();

    buildTop({large ? "lookGiftcardplus" : "lookGiftcard", "guanbi01-nomal", large ? 73.0 : 60.0, large ? 35.0 : 30.0,
              large ? 56.0 : 51.0});
    // The + 1 turns QRect::bottom(), the last row inside, into the picture's edge; the time
    // follows 5 below it.
    const qreal timeTop = giftImageBig()->geometry().bottom() + 1 + 5;
    timeLabel_ = Look::label(this, "timeLabel", QRectF(10, timeTop, w - 20, 10), Look::slate, 10, Qt::AlignCenter);
    addFirstLine(timeTop + 10 + 10);
    const qreal stripTop = firstLine()->y() + 0.5;
    // The strip's height 67 is repeated in the item size and in the buildPanel call, which adds a
    // gap of 10; change all of them together.
    addGiftCollection(QRectF(23, stripTop, w - 46, 67), QSizeF(44, 67));
    giftCollection()->registerClass<GiftSenderCollectionViewCell>(GiftSenderCollectionViewCell::reuseIdentifier);
    connect(giftCollection(), &ScrollView::scrolled, this, &GiftSendersCardView::stripScrolled);
    buildPanel(stripTop + 67 + 10);
}

// Builds the giver's panel from `top` downwards, 60 high. The panel is 46 narrower than the card
// in the large layout and 40 narrower otherwise.
void GiftSendersCardView::buildPanel(qreal top)
{
    const bool large = isLarge();
    const qreal w = width();
    personInfoView_ = new QWidget(this);
    personInfoView_->setObjectName("personInfoView");
    personInfoView_->setGeometry(Look::frame(QRectF(large ? 23 : 20, top, large ? w - 46 : w - 40, 60)));
    Look::setBackground(personInfoView_, Look::snow);
    QPainterPath shape;
    const QRectF r(QPointF(0, 0), QSizeF(personInfoView_->size()));
    // The outline has square upper corners and lower corners rounded by 12. As a mask it clips the
    // panel's children too.
    shape.moveTo(r.topLeft());
    shape.lineTo(r.topRight());
    shape.lineTo(r.right(), r.bottom() - 12);
    shape.arcTo(QRectF(r.right() - 24, r.bottom() - 24, 24, 24), 0, -90);
    shape.lineTo(r.left() + 12, r.bottom());
    shape.arcTo(QRectF(r.left(), r.bottom() - 24, 24, 24), 270, -90);
    shape.closeSubpath();
    personInfoView_->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    const qreal p = personInfoView_->width();

    headImage_ = new QLabel(personInfoView_);
    headImage_->setObjectName("headImage");
    headImage_->setGeometry(10, 10, 40, 40);
    headImage_->setScaledContents(true);
    headImage_->setMask(QRegion(0, 0, 40, 40, QRegion::Ellipse));

    followButton_ = new LoadingButton(personInfoView_);
    followButton_->setObjectName("followButton");
    // The x is counted from the card's width but lands 60 before the panel's right edge in both
    // layouts: w - 106 in a panel of w - 46, w - 100 in one of w - 40. That leaves 10 beside the
    // button and 10 between it and the labels.
    followButton_->setGeometry(Look::frame(QRectF(large ? w - 106 : w - 100, 18, 50, 24)));
    followButton_->setFont(Look::systemFont(11));
    connect(followButton_, &QPushButton::clicked, this, &GiftSendersCardView::followTapped);

    nameLabel_ = Look::label(personInfoView_, "nameLabel", QRectF(60, 13, p - 130, 15), Look::darkGrey, 14);
    // QLabel otherwise guesses the format, and a name that looks like markup would be rendered
    // instead of shown letter by letter.
    nameLabel_->setTextFormat(Qt::PlainText);
    personNote_ = Look::label(personInfoView_, "personNote", QRectF(60, 35, p - 130, 12), Look::slate, 10);
    personNote_->setTextFormat(Qt::PlainText);

    // Placed over the portrait's lower right part as a sibling, because the portrait's round mask
    // would cut off a child.
    vipImage_ = new QLabel(personInfoView_);
    vipImage_->setObjectName("vipImage");
    vipImage_->setGeometry(38, 38, 12, 12);
    vipImage_->setProperty("imageName", "1.5vipxiao.svg");
    vipImage_->setPixmap(ImageAssets::svg("1.5vipxiao.svg", QSize(12, 12)));
    vipImage_->hide();
}

void GiftSendersCardView::takePage(int pageIndex)
{
    // Set before pick, which redraws the strip while giftScrollX_ still belongs to the earlier
    // rows. At the first page that is 0, so any scroll signal would count as reaching the end.
    // pageEnded resets the flag.
    redrawing_ = true;
    setRecords(pages_->rows());
    if (pageIndex == 0) {
        if (!emojiDataArray().isEmpty())
            pick(0);
        if (auto* delegate = delegate_.get())
            delegate->loadVideoState(!emojiDataArray().isEmpty());
    }
    pageEnded();
}

// A refusal shows its text, and on page 0 also empties the list; rows from earlier pages survive a
// refused later page. Other failures show no message here. Either kind closes the card when it
// hits page 0.
void GiftSendersCardView::pageFailed(int pageIndex, const CommandFailure& failure)
{
    if (failure.refused()) {
        if (pageIndex == 0) {
            pages_->clear();
            setRecords({});
        }
        SharedHelpers::showMessage(failure.text);
        pageEnded();
    }
    // Without a first page the card never shows: its host takes the waiting overlay away.
    if (pageIndex == 0)
        if (auto* delegate = delegate_.get())
            delegate->shutDownView();
}

// Runs after a taken page, a refused one and the end of the list. The new end is stored before the
// redraw, so later scrolls are measured against the current number of gifts.
void GiftSendersCardView::pageEnded()
{
    giftScrollX_ = double(emojiDataArray().size()) * HorizontalStripLayout::giftStep;
    // Redrawing the strip scrolls it; that is no finger asking for more.
    redrawing_ = true;
    reloadStrip();
    redrawing_ = false;
}

// Compares the card's right edge, not the strip's, with the end of the gifts, so loading starts 46
// before the strip's own edge gets there.
void GiftSendersCardView::stripScrolled()
{
    if (giftCollection()->contentOffset().x() + width() >= giftScrollX_ && !pages_->isLoading() && !redrawing_)
        pages_->loadNextPage();
}

// The cast relies on the class registered under this identifier in the constructor.
CollectionViewCell* GiftSendersCardView::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = static_cast<GiftSenderCollectionViewCell*>(
        view.dequeueReusableCell(GiftSenderCollectionViewCell::reuseIdentifier));
    cell->setValueForGiftSenders(*emojiDataArray().at(path.item()));
    return cell;
}

// Shows `record`, which must not be null, and makes it the model, so that followTapped addresses
// the giver on screen. The follow button is hidden when that giver is the viewer.
void GiftSendersCardView::fillPersonInfo(const Record& record)
{
    setModel(record);
    // From sender_type 11 upwards the badge is shown; 10 hides it.
    vipImage_->setVisible(record->sender_type.integerValue() >= 11);
    OneLineText::show(giftName(), record->gift_name.text());
    const QPixmap placeholder = ImageAssets::named("noVideoData");
    ImageLoader::shared().setImage(giftImageBig(), record->gift_icon_uri.text(), placeholder);
    timeLabel_->setText(PublishTime::relative(record->send_gift_time.text()));
    ImageLoader::shared().setImage(headImage_, record->sender_portrait_uri.text(), placeholder);
    OneLineText::show(nameLabel_, record->sender_name.text());
    followButton_->setHidden(Session::shared().sessionModel().user_id.text() == record->sender_id.text());
    showFollowLook(record->isSenderFollowed());
    OneLineText::show(personNote_, record->sender_note.text());
}

// Used both when a record is shown and after a follow change, so text and colours can't drift
// apart. The properties carry the colours as hex names, and radius 12 is half the height of 24.
void GiftSendersCardView::showFollowLook(bool followed)
{
    followButton_->setText(followed ? QStringLiteral("已关注") : QStringLiteral("＋关注"));
    const QColor text = followed ? Look::darkGrey : Look::white;
    const QColor background = followed ? Look::followedGrey : Look::blue;
    followButton_->setProperty("backgroundHex", background.name());
    followButton_->setProperty("textHex", text.name());
    Look::setButtonLook(followButton_, {.text = text, .background = background, .radius = 12});
}

void GiftSendersCardView::shutDownBtnClick()
{
    if (auto* delegate = delegate_.get())
        delegate->shutDownView();
}

// Requests the opposite of the giver's follow state. Every path after startLoading has to reach
// stopLoading, which is why a missing record returns before it.
void GiftSendersCardView::followTapped()
{
    const Record giver = model();
    if (!giver)
        return;
    followButton_->startLoading();
    const bool following = giver->isSenderFollowed();
    // Both callbacks use the card directly, so they must not run once the card, passed as the
    // third argument, is gone.
    FollowCommands::setFollowing(
        giver->sender_id.text(), !following, this,
        [this]() {
            // The record shown now is the one whose state flips.
            if (const Record shown = model()) {
                const bool nowFollowing = !shown->isSenderFollowed();
                shown->setSenderFollowed(nowFollowing);
                followButton_->stopLoading(false);
                showFollowLook(nowFollowing);
            } else {
                followButton_->stopLoading(true);
            }
        },
        [this](const CommandFailure& failure) {
            // The record isn't touched on failure, so the button keeps the colours of the
            // unchanged state.
            followButton_->stopLoading(true);
            CommandFailure::showRefusal(failure);
        });
}

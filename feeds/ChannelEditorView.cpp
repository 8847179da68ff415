/*
 * Runs a sheet of draggable channel cards. dataArray_ holds the one order that the grid shows and
 * that is stored and handed to the delegate: a fetch or the stored list fills it, didMoveItem()
 * changes it after a drag, and a card tap or a close passes it on. Once the array is filled,
 * layoutForCount() sizes the sheet and slides it down, and reloadData() then draws the cards. A
 * failed fetch takes the same path with an empty array.
 */
#include "feeds/ChannelEditorView.h"

#include "core/net/ChannelCommands.h"
#include "core/session/Session.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/Look.h"
#include "feeds/ChannelCardCollectionViewCell.h"
#include "feeds/ChannelList.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ReorderableCollectionView.h"

#include <cmath>

ChannelEditorView::ChannelEditorView(const QRect& frame, bool fetches, QWidget* parent)
    : QWidget(parent), fetches_(fetches), screen_(frame.size())
{
    setObjectName("toolView");
    setGeometry(frame);
    NotificationCenter::shared().addObserver(this, shutDownNotification,
                                             [this](const Notification&) { shutDownBtnClick(); });
    buildSheet();
    if (fetches_) {
        gethomepagetoolbar();
        return;
    }
    dataArray_ = ChannelList::stored();
    layoutForCount(int(dataArray_.size()));
    channelCollection_->reloadData();
}

ChannelEditorView::~ChannelEditorView()
{
    // The observer captures this, and only a close removes it earlier, so an editor destroyed
    // while still open must drop it here.
    NotificationCenter::shared().removeObserver(this);
}

void ChannelEditorView::buildSheet()
{
    const int w = screen_.width();
    const int h = screen_.height();
    channelView_ = new QWidget(this);
    channelView_->setObjectName("channelView");
    // Parked its own height above the top edge: on a screen 667 high it is 569 high at y -569.
    // layoutForCount() brings it down from there.
    channelView_->setGeometry(0, -(h - 98), w, h - 98);
    Look::setBackground(channelView_, Look::white);

    auto* layout = new FlowLayout;
    // Three thirds fill the width exactly, so the zero item spacing below is needed to keep three
    // cards in a row.
    layout->itemSize = QSizeF(w / 3.0, cardHeight);
    layout->minimumInteritemSpacing = 0;
    layout->minimumLineSpacing = 0;
    channelCollection_ = new ReorderableCollectionView(layout, channelView_);
    channelCollection_->setObjectName("channelCollection");
    // The height is the full sheet's h - 98 less the 64 of the head.
    channelCollection_->setGeometry(0, int(headHeight), w, h - 162);
    channelCollection_->setBounces(false);
    channelCollection_->setShowsScrollIndicator(false);
    Look::setBackground(channelCollection_, Look::white);
    channelCollection_->registerClass<ChannelCardCollectionViewCell>(ChannelCardCollectionViewCell::reuseIdentifier);
    channelCollection_->setDataSource(this);
    channelCollection_->setReorderDelegate(this);

    shutDownBtn_ = new LargeTouchButton(channelView_);
    shutDownBtn_->setObjectName("shutDownBtn");
    shutDownBtn_->setGeometry(w - 30, 30, 21, 21);
    shutDownBtn_->setFlat(true);
    Look::setButtonImage(shutDownBtn_, "1.5vguanbizhong.svg", ImageAssets::svg("1.5vguanbizhong.svg", {21, 21}));
    connect(shutDownBtn_, &QPushButton::clicked, this, &ChannelEditorView::shutDownBtnClick);

    QLabel* title =
        Look::label(channelView_, "titleLabel", QRectF(30, 21, w - 60, 17), Look::slate, 17, Qt::AlignCenter);
    title->setText(QStringLiteral("全部频道"));
    QLabel* hint =
        Look::label(channelView_, "hintLabel", QRectF(30, 45, w - 60, 12), Look::darkGrey, 12, Qt::AlignCenter);
    hint->setText(QStringLiteral("手指按住卡片拖动可排序"));
    auto* line = new QWidget(channelView_);
    line->setObjectName("lineView");
    line->setGeometry(0, 63, w, 1);
    Look::setBackground(line, Look::slate);
}

void ChannelEditorView::gethomepagetoolbar()
{
    ChannelCommands::homePageToolbar(
        this,
        [this](const QList<ChannelModel>& channels) {
            dataArray_ = channels;
            // Stored on arrival, so the phone has the server's order even if the editor is never
            // closed.
            ChannelList::store(channels);
            layoutForCount(int(dataArray_.size()));
            channelCollection_->reloadData();
        },
        [this](const CommandFailure& failure) { fetchFailed(failure); });
}

void ChannelEditorView::fetchFailed(const CommandFailure& failure)
{
    if (failure.refused())
        SharedHelpers::showMessage(failure.text);
    // The empty sheet still comes down so it can be closed; as the list was not fetched, the
    // home tab keeps its red dot and the next opening fetches again.
    fetches_ = false;
    // The emptiness also tells shutDownBtnClick() to neither send nor store, which keeps the
    // previously stored list intact after a failed fetch.
    dataArray_.clear();
    layoutForCount(0);
    channelCollection_->reloadData();
}

void ChannelEditorView::layoutForCount(int count)
{
    const int w = screen_.width();
    const int h = screen_.height();
    // Dividing by 3.0 keeps a part-filled last row: 8 channels need ceil(2.67) = 3 rows, 285 high.
    // On a screen 667 high that is below the limit of 505, so the sheet becomes 285 + 64 = 349
    // high.
    const qreal grid = std::ceil(count / 3.0) * cardHeight;
    if (grid < h - 162) {
        const int sheet = int(grid + headHeight);
        slideSheetTo(QRect(0, 0, w, sheet));
        // The editor shrinks to the sheet, so the dimmed background below takes taps.
        setGeometry(x(), y(), w, sheet);
        channelCollection_->setGeometry(0, int(headHeight), w, int(grid));
        return;
    }
    // A grid too tall for the sheet leaves the collection at the height buildSheet() gave it, and
    // the cards scroll inside it.
    setGeometry(x(), y(), w, h - 98);
    slideSheetTo(QRect(0, 0, w, h - 98));
}

void ChannelEditorView::slideSheetTo(const QRect& frame)
{
    // Position and size are blended separately because both can change: opening from y -569 and
    // height 569 to y 0 and height 349, the sheet is at about y -284 and height 459 when t is 0.5.
    const QRect from = channelView_->geometry();
    ClockAnimation::run(channelView_, slideMs, true, [this, from, frame](qreal t) {
        channelView_->setGeometry(QRect(from.topLeft() + (frame.topLeft() - from.topLeft()) * t,
                                        from.size() + (frame.size() - from.size()) * t));
    });
}

int ChannelEditorView::numberOfItems(CollectionView&, int)
{
    return int(dataArray_.size());
}

CollectionViewCell* ChannelEditorView::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = static_cast<ChannelCardCollectionViewCell*>(
        view.dequeueReusableCell(ChannelCardCollectionViewCell::reuseIdentifier));
    cell->setPageToolValue(dataArray_.at(path.item()));
    return cell;
}

void ChannelEditorView::didSelectItem(CollectionView&, const IndexPath& path)
{
    if (path.item() >= dataArray_.size())
        return;
    // A card tap stores the order but does not send it. open_ stays true, so a later
    // shutDownBtnClick() still does the full close.
    ChannelList::store(dataArray_);
    const ChannelModel& channel = dataArray_.at(path.item());
    if (ChannelEditorViewDelegate* delegate = delegate_.get())
        delegate->channelEditorClosed(dataArray_, channel.toolbar_title.text(), channel.kind_tag.text(), fetches_);
}

bool ChannelEditorView::mayMoveItem(const IndexPath& path)
{
    return path.item() < dataArray_.size() && !dataArray_.at(path.item()).isFixed();
}

bool ChannelEditorView::mayMoveItem(const IndexPath&, const IndexPath& to)
{
    // The target is checked as well as the dragged card, because dropping a card on a fixed one
    // would push that one a place along.
    return to.item() < dataArray_.size() && !dataArray_.at(to.item()).isFixed();
}

void ChannelEditorView::didMoveItem(const IndexPath& from, const IndexPath& to)
{
    // Repeats the drag in the data by moving, not swapping: taking D from 3 to 1 turns A B C D
    // into A D B C. Without it the grid and the stored order would part.
    dataArray_.move(from.item(), to.item());
}

void ChannelEditorView::shutDownBtnClick()
{
    // The button, the notification and outside callers all end here, and only the first call may
    // send the order and tell the delegate.
    if (!open_)
        return;
    open_ = false;
    NotificationCenter::shared().removeObserver(this, shutDownNotification);
    if (!dataArray_.isEmpty()) {
        // Signed out, the order is kept on the phone only. The failure callback captures nothing
        // of the editor, so it does not depend on the editor still existing when the reply comes.
        if (Session::isSignedIn())
            ChannelCommands::setHomePageToolbar(dataArray_, nullptr, {}, [](const CommandFailure& failure) {
                if (failure.refused())
                    SharedHelpers::showMessage(failure.text);
            });
        ChannelList::store(dataArray_);
    }
    slideSheetTo(QRect(0, -(screen_.height() - 98), screen_.width(), screen_.height() - 98));
    if (ChannelEditorViewDelegate* delegate = delegate_.get())
        delegate->channelEditorClosed(dataArray_, {}, {}, fetches_);
}

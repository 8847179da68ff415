/*
 * Builds a scrolling row of title buttons and moves the underline and the row to the selected one.
 * The initial list and the server's list both pass through setBarToolData(), which replaces the
 * buttons and ends in selectChannel(). A tap enters at clickAction(), which normally selects first
 * and then tells the delegate. Positions index scrollData_ and buttons_ alike after a rebuild, but
 * scrollData_ can be emptied while the buttons stay, so the two sizes may differ.
 */
#include "feeds/ChannelStripView.h"

#include "core/net/ChannelCommands.h"
#include "core/session/Session.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/Look.h"
#include "feeds/ChannelList.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/EdgeFadeEffect.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ScrollView.h"

#include <QFontMetricsF>
#include <cmath>

namespace {
constexpr int stripHeight = 44;
constexpr int editorWidth = 44;
constexpr qreal firstX = 15;
constexpr qreal gap = 30;
constexpr qreal lineY = 41;
constexpr qreal lineHeight = 3;
constexpr int edgeFade = 22;
constexpr int edgeClear = 6;

const QString currentHot = QStringLiteral("热门");

qreal titleWidth(const QString& title, qreal limit)
{
    // Measured at 17, the selected size, though other titles are drawn at 15: a button then keeps
    // its width when selected, and its neighbours need not move.
    const QFontMetricsF metrics(Look::systemFont(17));
    return metrics.boundingRect(QRectF(0, 0, limit, 400), Qt::AlignLeft, title).width();
}

QRectF underlineUnder(const QWidget* button)
{
    return QRectF(button->x(), lineY, button->width(), lineHeight);
}
}

ChannelStripView::ChannelStripView(QWidget* parent) : QWidget(parent)
{
    setObjectName("navView");
    const int width = DeviceProfile::screenSize().width();
    // The strip fills the navigation bar whatever frame it is given.
    setFixedSize(width, stripHeight);

    navBarScroll_ = new ScrollView(this);
    navBarScroll_->setObjectName("navBarScroll");
    navBarScroll_->setGeometry(0, 0, width - editorWidth, stripHeight);
    navBarScroll_->setShowsScrollIndicator(false);
    // The row ends in a fade before the editor button, not in a sliver of the next title.
    navBarScroll_->setGraphicsEffect(new EdgeFadeEffect(edgeFade, edgeClear, navBarScroll_));

    barToolBtn_ = new LargeTouchButton(this);
    barToolBtn_->setObjectName("BarToolBtn");
    barToolBtn_->setGeometry(width - editorWidth, 0, editorWidth, stripHeight);
    barToolBtn_->setFlat(true);
    Look::setButtonImage(barToolBtn_, "navaBarban", ImageAssets::named("navaBarban"));
    connect(barToolBtn_, &QPushButton::clicked, this, [this]() {
        if (ChannelStripViewDelegate* delegate = delegate_.get())
            delegate->editorButtonTapped();
    });

    channelsChangedDot_ = new QWidget(barToolBtn_);
    channelsChangedDot_->setObjectName("channelsChangedDot");
    channelsChangedDot_->setGeometry(editorWidth - 17, 12, 7, 7);
    Look::setBackground(channelsChangedDot_, Look::coral);
    Look::clipCorners(channelsChangedDot_, 3.5);
    channelsChangedDot_->hide();

    // A child of the scrolled content, like the buttons, so it travels with the row and can use
    // their x directly.
    lineLabel_ = new QWidget(navBarScroll_->contentView());
    lineLabel_->setObjectName("lineLabel");
    lineLabel_->setGeometry(0, int(lineY), 35, int(lineHeight));
    Look::setBackground(lineLabel_, Look::white);

    // No delegate can be set during construction, so this first list is not announced; an owner
    // can read it from scrollData().
    setBarToolData(ChannelList::initial(), currentHot);
    gethomepagetoolbar();
}

void ChannelStripView::gethomepagetoolbar()
{
    ChannelCommands::homePageToolbar(
        this, [this](const QList<ChannelModel>& channels) { tookServerList(channels); },
        [this](const CommandFailure& failure) { fetchFailed(failure); });
}

void ChannelStripView::tookServerList(const QList<ChannelModel>& channels)
{
    // For an empty list this is the lasting state: the old buttons stay visible, but clickAction()
    // ignores them.
    scrollData_.clear();
    ChannelList::store(channels);
    if (!channels.isEmpty())
        setBarToolData(channels, currentHot);
}

void ChannelStripView::fetchFailed(const CommandFailure& failure)
{
    // A refusal leaves the buttons without records until the next list; nothing else changes.
    if (!failure.refused())
        return;
    scrollData_.clear();
    SharedHelpers::showMessage(failure.text);
}

void ChannelStripView::setBarToolData(const QList<ChannelModel>& channels, const QString& currentPage)
{
    scrollData_ = channels;
    // The delegate is called before the rebuild, while channelButtons() and selectedPosition()
    // still describe the previous list.
    if (ChannelStripViewDelegate* delegate = delegate_.get())
        delegate->channelListApplied(scrollData_);

    // Gone at the next turn: the rebuild may run inside one of their own taps.
    for (QPushButton* old : std::as_const(buttons_)) {
        // Without hiding, the old titles would stay visible among the new ones until the deletion
        // happens.
        old->hide();
        old->deleteLater();
    }
    buttons_.clear();
    QWidget* row = navBarScroll_->contentView();
    qreal x = firstX;
    int matched = -1;
    for (int i = 0; i < scrollData_.size(); ++i) {
        auto* button = new LargeTouchButton(row);
        button->setObjectName("channelButton");
        button->setProperty("tag", buttonTagBase + i);
        button->setFlat(true);
        button->setText(scrollData_[i].toolbar_title.text());
        // Rounded up, as the cast to int below would otherwise cut a fraction off the title.
        const qreal width = std::ceil(titleWidth(button->text(), navBarScroll_->width()));
        button->setGeometry(int(x), 0, int(width), int(lineY));
        setSelectedLook(button, false);
        // The position is captured by value; it stays right because every new list gets new
        // buttons.
        connect(button, &QPushButton::clicked, this, [this, i]() { clickAction(i); });
        button->show();
        buttons_.append(button);
        if (button->text() == currentPage) {
            setSelectedLook(button, true);
            // Puts the line under the match at once, so the animation in selectChannel() does not
            // start from a place in the old row. With equal titles the last one wins.
            lineLabel_->setGeometry(underlineUnder(button).toRect());
            matched = i;
        }
        x += width + gap;
    }
    // Two titles 34 wide sit at x 15 and 79, and x ends at 143. Less firstX the content is 128
    // wide, which leaves 15 after the last title, the same margin as before the first.
    contentWidth_ = buttons_.isEmpty() ? 0 : x - firstX;
    navBarScroll_->setContentSize(QSizeF(contentWidth_, stripHeight));
    // The buttons were added after the line and would otherwise be stacked above it.
    lineLabel_->raise();
    selectChannel(matched >= 0 ? matched : 1);
}

void ChannelStripView::setSelectedLook(QPushButton* button, bool selected)
{
    button->setFont(Look::systemFont(selected ? 17 : 15));
    Look::setTextColor(button, selected ? Look::white : Look::hairline);
    button->setProperty("selectedLook", selected);
}

void ChannelStripView::selectChannel(int position)
{
    for (int i = 0; i < buttons_.size(); ++i)
        setSelectedLook(buttons_[i], i == position);
    // value() gives null for a position outside the row; the line, the offset and selected_ then
    // stay as they are.
    QPushButton* current = buttons_.value(position);
    if (!current)
        return;
    selected_ = position;
    const QRectF lineFrom = lineLabel_->geometry();
    const QRectF lineTo = underlineUnder(current);
    const QPointF scrollFrom = navBarScroll_->contentOffset();
    const QPointF scrollTo(rowOffsetFor(position), 0);
    // Two running animations would both write the line's geometry and the scroll offset. The new
    // one starts from the values read above, so an interrupted move continues from where it stood.
    if (selecting_)
        selecting_->stop();
    selecting_ = ClockAnimation::run(this, selectMs, true, [this, lineFrom, lineTo, scrollFrom, scrollTo](qreal t) {
        const QRectF line(lineFrom.topLeft() + (lineTo.topLeft() - lineFrom.topLeft()) * t,
                          lineFrom.size() + (lineTo.size() - lineFrom.size()) * t);
        lineLabel_->setGeometry(line.toRect());
        navBarScroll_->setContentOffset(scrollFrom + (scrollTo - scrollFrom) * t);
    });
}

qreal ChannelStripView::rowOffsetFor(int position) const
{
    const QPushButton* current = buttons_.value(position);
    const QPushButton* next = buttons_.value(position + 1);
    const qreal visible = navBarScroll_->width();
    const qreal screen = DeviceProfile::screenSize().width();
    // The last title scrolls the row to its end. If the next title and its gap fit in the window
    // at offset 0, the row returns to its start. Otherwise the current title is brought near the
    // middle.
    qreal x = 0;
    if (!next)
        x = contentWidth_ - visible;
    else if (next->x() + next->width() + gap - visible <= 0)
        x = 0;
    else {
        // On a screen 375 wide, a title at x 271 and 34 wide gives 335 - 170.5 - 44 - 15 = 105.5,
        // so it shows at 165.5. The check below keeps the offset from running past the end of the
        // content.
        x = current->x() + current->width() + gap - (screen - current->width()) / 2 - editorWidth - firstX;
        if (x + visible > contentWidth_)
            x = contentWidth_ - visible;
    }
    // A row narrower than its window would end at a negative offset: it stays at its start.
    return qMax<qreal>(0, x);
}

void ChannelStripView::clickAction(int position)
{
    if (scrollData_.isEmpty() || position >= scrollData_.size())
        return;
    ChannelStripViewDelegate* delegate = delegate_.get();
    // Signed out, a tap on the following channel is only reported; the selection stays on the
    // channel it was on.
    if (scrollData_[position].isFollowing() && !Session::isSignedIn()) {
        if (delegate)
            delegate->channelButtonTapped(position);
        return;
    }
    // Selected before the delegate is told, so selectedPosition() already gives the new position
    // during that call.
    selectChannel(position);
    if (delegate)
        delegate->channelButtonTapped(position);
}

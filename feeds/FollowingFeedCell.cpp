/*
 * Builds one video row and keeps it filled, laid out and tappable while the table hands it from
 * item to item. The constructor makes the widgets and tap handlers once; setItem then overwrites
 * the contents and the stored index path, and layoutRow places everything below the header
 * according to the description's height. Taps read the path at the moment they happen and go to
 * the delegate, if one is set. The static height functions and layoutRow share the same constants,
 * so the height reserved for a row and the layout inside it have to change together.
 */
#include "feeds/FollowingFeedCell.h"

#include "core/model/VideoListModel.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/TextWrap.h"
#include "shared/PublishTime.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <cmath>

namespace {
constexpr int headHeight = 60;
constexpr int descriptionGap = 8;
constexpr int toolHeight = 40;
constexpr qreal descriptionFont = 14;

struct Tool {
    int tag;
    const char* image;
};
// The order here is the order on the bar from left to right. buildToolBar walks exactly four
// entries and gives the last one a fixed caption, so adding or moving a tool means changing that
// method too.
const Tool tools[] = {{FollowingFeedCell::LikeTag, "19zan.svg"},
                      {FollowingFeedCell::CommentsTag, "19pinglun.svg"},
                      {FollowingFeedCell::GiftsTag, "19liwu.svg"},
                      {FollowingFeedCell::ShareTag, "19fenxiang.svg"}};
}

FollowingFeedCell::FollowingFeedCell(const QString& identifier, QWidget* parent) : TableViewCell(identifier, parent)
{
    setObjectName("focusCell");
    setSelectionStyle(SelectionStyle::None);
    headView_ = new QWidget(this);
    headView_->setObjectName("headView");
    headIma_ = new ImageView(headView_, ImageView::ContentMode::AspectFill);
    headIma_->setObjectName("headIma");
    headIma_->setGeometry(10, 10, 40, 40);
    headIma_->setCornerRadius(20);
    vipImage_ = new QLabel(headView_);
    vipImage_->setObjectName("vipImage");
    vipImage_->setGeometry(40, 40, 10, 10);
    vipImage_->setScaledContents(true);
    Look::setPicture(vipImage_, "1.5vipxiao.svg");
    vipImage_->hide();
    nameLabel_ = Look::label(headView_, "nameLabel", {60, 12, 200, 18}, Look::darkGrey, 15);
    nameLabel_->setTextFormat(Qt::PlainText);
    dateTime_ = Look::label(headView_, "dateTime", {60, 33, 200, 14}, Look::slate, 12);
    descLabel_ = Look::label(this, "descLabel", {}, Look::darkGrey, descriptionFont, Qt::AlignLeft | Qt::AlignTop);
    descLabel_->setTextFormat(Qt::PlainText);
    videoView_ = new QWidget(this);
    videoView_->setObjectName("videoView");
    imgView_ = new ImageView(videoView_, ImageView::ContentMode::AspectFit);
    imgView_->setObjectName("imgView");
    imgView_->setBackgroundColor(Qt::black);
    toolView_ = new QWidget(this);
    toolView_->setObjectName("toolView");
    // toolView_ has to exist by now, because the line, the separators and the buttons become its
    // children.
    buildToolBar();
    // The recognisers are made once; the row reads its current index path when tapped.
    using Place = FollowingFeedCellDelegate::Place;
    TapRecognizer::attach(headIma_, [this]() { enterPerson(Place::Avatar); });
    TapRecognizer::attach(headView_, [this]() { enterPerson(Place::Elsewhere); });
    TapRecognizer::attach(descLabel_, [this]() { enterPerson(Place::Elsewhere); });
    TapRecognizer::attach(videoView_, [this]() {
        if (FollowingFeedCellDelegate* delegate = delegate_.get())
            delegate->playVideo(indexPath_);
    });
}

// Positions come from the screen's width, not the row's, and are set only here: layoutRow moves
// the bar but leaves its buttons alone. A screen 375 wide gives quarters of 93.
void FollowingFeedCell::buildToolBar()
{
    const int quarter = DeviceProfile::screenSize().width() / 4;
    auto* line = new QWidget(toolView_);
    line->setObjectName("toolLine");
    line->setGeometry(0, 0, DeviceProfile::screenSize().width(), 1);
    Look::setFill(line, Look::hairline);
    for (int i = 0; i < 4; ++i) {
        auto* separator = new QWidget(toolView_);
        separator->setGeometry(i * (quarter - 1), 5, 1, 34);
        Look::setFill(separator, Look::hairline);
        auto* button = new QPushButton(toolView_);
        button->setObjectName(QStringLiteral("tool%1").arg(tools[i].tag));
        button->setProperty("tag", tools[i].tag);
        button->setGeometry(i * quarter, 1, quarter, 39);
        Look::setButtonLook(button, {Look::slate, Qt::transparent, 0, 12, true});
        button->setIcon(ImageAssets::named(tools[i].image));
        button->setIconSize(QSize(18, 18));
        const int tag = tools[i].tag;
        connect(button, &QPushButton::clicked, this, [this, tag]() { toolTapped(tag); });
        tools_.append(button);
    }
    // The share button shows a word instead of a count; setItem writes the captions of the other
    // three only.
    tools_.last()->setText(QStringLiteral("分享"));
}

// Gives nullptr for a tag that no button carries. setItem uses the result unchecked, which holds
// as long as buildToolBar makes a button for each tag asked for there.
QPushButton* FollowingFeedCell::toolButton(int tag) const
{
    for (QPushButton* button : tools_)
        if (button->property("tag").toInt() == tag)
            return button;
    return nullptr;
}

QString FollowingFeedCell::countText(const QString& count)
{
    bool number = false;
    const double value = count.toDouble(&number);
    // Text that doesn't parse as a number, an empty count included, is handed back untouched.
    // "123456" becomes 12.3456 and is shown as "12.3万".
    if (!number || value <= 99999)
        return count;
    return QString::asprintf("%.1lf万", value / 10000);
}

qreal FollowingFeedCell::descriptionHeight(const QString& text, int width)
{
    if (text.isEmpty())
        return 0;
    // The 20 stands for the margins of 10 that layoutRow leaves on both sides of the label.
    // Rounding up gives a whole number, so the int conversion in layoutRow loses nothing.
    return std::ceil(SharedHelpers::textSize(text, Look::systemFont(descriptionFont), width - 20).height());
}

qreal FollowingFeedCell::rowHeight(qreal descriptionHeight, int width)
{
    // The video area is square, so the width counts as its height. At width 375 a description 34
    // high gives 60 + 34 + 8 + 375 + 40 = 517; without a description the gap goes as well and 475
    // remain.
    return headHeight + descriptionHeight + (descriptionHeight > 0 ? descriptionGap : 0) + width + toolHeight;
}

// The row may still show another item, so badge, captions, like state, pictures and texts are all
// written again, whatever their values. The path is stored for the tap handlers.
void FollowingFeedCell::setItem(const IndexPath& path, const VideoListModel& item, bool headerOpensPages)
{
    indexPath_ = path;
    opensFromHeader_ = headerOpensPages;
    vipImage_->setVisible(item.user_type.integerValue() >= 11);
    toolButton(LikeTag)->setText(countText(item.praise_count.text()));
    toolButton(CommentsTag)->setText(countText(item.comment_count.text()));
    toolButton(GiftsTag)->setText(countText(item.gift_count.text()));
    const bool liked = item.isLiked();
    toolButton(LikeTag)->setProperty("selected", liked);
    toolButton(LikeTag)->setIcon(ImageAssets::named(liked ? "19dianzan.svg" : "19zan.svg"));
    ImageLoader::shared().setImage(headIma_, item.portrait_uri.text(), ImageAssets::named("avatar_default"));
    nameLabel_->setText(item.user_name.text());
    dateTime_->setText(PublishTime::relative(item.upload_time.text()));
    description_ = item.video_note.text();
    TextWrap::show(descLabel_, description_);
    ImageLoader::shared().setImage(imgView_, item.cover_uri.text(), ImageAssets::named("noVideoCover"));
    // A new description can move the video and the bar while the row keeps its size, and then no
    // resize event would lay them out.
    layoutRow();
}

void FollowingFeedCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    layoutRow();
}

void FollowingFeedCell::layoutRow()
{
    const int w = width();
    headView_->setGeometry(0, 0, w, headHeight);
    nameLabel_->setGeometry(60, 12, w - 70, 18);
    dateTime_->setGeometry(60, 33, w - 70, 14);
    const qreal text = descriptionHeight(description_, w);
    // Without a description the label still gets a frame one pixel high, but the next line hides
    // it.
    descLabel_->setGeometry(Look::frame({10, qreal(headHeight), w - 20.0, qMax<qreal>(text, 1)}));
    descLabel_->setVisible(text > 0);
    const int videoTop = headHeight + int(text) + (text > 0 ? descriptionGap : 0);
    videoView_->setGeometry(0, videoTop, w, w);
    imgView_->setGeometry(videoView_->rect());
    toolView_->setGeometry(0, videoTop + w, w, toolHeight);
}

void FollowingFeedCell::enterPerson(FollowingFeedCellDelegate::Place place)
{
    // The flag holds back the avatar only; taps on the header row or the description pass whatever
    // its value. It starts as false, so the avatar stays quiet until setItem has run.
    if (!opensFromHeader_ && place == FollowingFeedCellDelegate::Place::Avatar)
        return;
    if (FollowingFeedCellDelegate* delegate = delegate_.get())
        delegate->openPersonPage(indexPath_, place);
}

void FollowingFeedCell::toolTapped(int tag)
{
    FollowingFeedCellDelegate* delegate = delegate_.get();
    if (!delegate)
        return;
    // Like also hands over its button, so the delegate can reach the widget that was tapped.
    // Comments and gifts lead to the same page, and any remaining tag counts as share.
    if (tag == LikeTag)
        delegate->like(indexPath_, toolButton(LikeTag));
    else if (tag == CommentsTag || tag == GiftsTag)
        delegate->openPersonPage(indexPath_, FollowingFeedCellDelegate::Place::Elsewhere);
    else
        delegate->shareVideo(indexPath_);
}

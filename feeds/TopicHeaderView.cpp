/*
 * Fills the topic page's header from a TopicModel and passes taps on the avatar to the delegate.
 * The constructor sets the fonts, colours and tap handling that stay the same for any topic;
 * setValueCell sets the parts that depend on the topic and may run again on a reused header. The
 * banner and the description get fixed heights, the latter from the value the page measured
 * beforehand.
 */
#include "feeds/TopicHeaderView.h"

#include "core/ui/Look.h"
#include "feeds/WaterfallMetrics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/TextWrap.h"
#include "ui_TopicHeaderView.h"

#include <QPainter>
#include <cmath>

const QString TopicHeaderView::reuseIdentifier = QStringLiteral("ActiviHeaderView");

TopicHeaderView::TopicHeaderView(const QString& identifier, QWidget* parent)
    : ReusableView(identifier, parent), ui_(std::make_unique<Ui::TopicHeaderView>())
{
    ui_->setupUi(this);
    setObjectName("TopicHeaderView");
    ui_->activityImage->setContentMode(ImageView::ContentMode::AspectFill);
    ui_->headImage->setContentMode(ImageView::ContentMode::AspectFill);
    ui_->headImage->setCornerRadius(25);
    Look::setPicture(ui_->vipImage, "1.5vipxiao.svg");
    ui_->nameLabel->setFont(Look::systemFont(15));
    Look::setTextColor(ui_->nameLabel, Look::darkGrey);
    // The page measured the description in this font and width.
    ui_->topicNote->setFont(Look::systemFont(WaterfallMetrics::textFontSize));
    Look::setTextColor(ui_->topicNote, Look::darkGrey);
    ui_->peopleAndWorksLabel->setFont(Look::systemFont(12));
    Look::setTextColor(ui_->peopleAndWorksLabel, Look::slate);
    // The delegate is looked up at the moment of the tap, so it can be set after construction, and
    // a tap without one does nothing.
    TapRecognizer::attach(ui_->headImage, [this]() {
        if (TopicHeaderViewDelegate* delegate = delegate_.get())
            delegate->skipPersonalHomePage();
    });
}

// Defined here because the header only forward-declares Ui::TopicHeaderView, and unique_ptr needs
// the full type to delete it.
TopicHeaderView::~TopicHeaderView() = default;

void TopicHeaderView::setValueCell(const TopicModel& topic)
{
    const QString gender = topic.activity_sponsor_gender.text();
    if (gender == QLatin1String("1"))
        Look::setPicture(ui_->sexImage, "1.5vnan.svg");
    else if (gender == QLatin1String("2"))
        Look::setPicture(ui_->sexImage, "1.5vnv.svg");
    ImageLoader::shared().setImage(ui_->headImage, topic.activity_sponsor_icon.text(),
                                   ImageAssets::named("avatar_default"));
    const QString banner = topic.activity_detail_uri.text();
    // lround takes halves away from zero, so a 375 wide screen gives 188. Without an address the
    // height is 0 and the banner takes no room.
    const int bannerHeight = banner.isEmpty() ? 0 : int(std::lround(DeviceProfile::screenSize().width() / 2.0));
    ui_->activityImage->setFixedHeight(bannerHeight);
    if (!banner.isEmpty())
        ImageLoader::shared().setImage(ui_->activityImage, banner, ImageAssets::named("banner.png"));
    // Rounded up, since a height cut down to a whole number could clip the last line: 40.2 becomes
    // 41.
    ui_->topicNote->setFixedHeight(int(std::ceil(topic.descriptionHeight)));
    TextWrap::show(ui_->topicNote, topic.activity_detail_note.text());
    ui_->nameLabel->setText(topic.activity_sponsor_nickname.text());
    // Passing both texts to one arg call fills the places in a single pass, so a percent sign and
    // digit inside the first text is not taken for a place.
    ui_->peopleAndWorksLabel->setText(QStringLiteral("人数：%1  作品：%2")
                                          .arg(topic.activity_player_count.text(), topic.activity_video_count.text()));
}

// setFixedHeight sets the minimum and maximum together, so the maximum gives the assigned height
// even before a layout has run.
int TopicHeaderView::activityImageH() const
{
    return ui_->activityImage->maximumHeight();
}

// Read the same way as the banner's height; after a fill it is the measured height rounded up.
int TopicHeaderView::activityDescH() const
{
    return ui_->topicNote->maximumHeight();
}

ImageView* TopicHeaderView::activityImage() const
{
    return ui_->activityImage;
}
ImageView* TopicHeaderView::headImage() const
{
    return ui_->headImage;
}
ImageView* TopicHeaderView::vipImage() const
{
    return ui_->vipImage;
}
ImageView* TopicHeaderView::sexImage() const
{
    return ui_->sexImage;
}
QLabel* TopicHeaderView::nameLabel() const
{
    return ui_->nameLabel;
}
QLabel* TopicHeaderView::topicNote() const
{
    return ui_->topicNote;
}
QLabel* TopicHeaderView::peopleAndWorksLabel() const
{
    return ui_->peopleAndWorksLabel;
}

// Paints the whole area, so nothing behind the header shows between its parts.
void TopicHeaderView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

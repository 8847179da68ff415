/*
 * Builds its labels and pictures once, then moves, fills and hides them for each user record. The
 * constructor starts with a height of 153. fill() has placeTexts() work out the real height first,
 * because the counts strip hangs from the bottom edge and the new-gift dot is placed from both.
 * Taps are resolved by position alone: areaAt() turns a point into a tag, the press handler uses
 * it to claim or pass on the gesture, and the release handler emits areaTapped() with it.
 */
#include "people/MineCentreHeaderView.h"

#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "people/HeaderText.h"
#include "people/SegmentControllerView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TextWrap.h"

#include <QLabel>
#include <QMouseEvent>

namespace {
// Height of the strip along the bottom edge; with no texts it starts at 153 - 66 = 87, the same
// line the texts would start on.
constexpr int countsHeight = 66;

QLabel* caption(QWidget* parent, const QString& name, const QString& text, int x, int width)
{
    // Two pixels under the numbers, which span y 12 to 34 in the strip.
    QLabel* label = Look::label(parent, name, QRectF(x, 36, width, 16), Look::slate, 12, Qt::AlignCenter);
    label->setText(text);
    return label;
}
}

MineCentreHeaderView::MineCentreHeaderView(QWidget* parent) : QWidget(parent)
{
    setObjectName("MineCentreHeaderView");
    Look::setFill(this, Qt::white);
    const int w = DeviceProfile::screenSize().width();
    resize(w, 153);
    avatar_ = Look::picture(this, "headerImageView", QRect(15, 13, 60, 60));
    Look::clipCorners(avatar_, 30);
    starMark_ = Look::picture(this, "daVImageView", QRect(58, 56, 17, 17));
    starMark_->setPixmap(ImageAssets::svg("1.5vipda.svg", QSize(17, 17)));
    Look::picture(this, "enterImgView", QRect(w - 23, 36, 8, 14))
        ->setPixmap(ImageAssets::svg("1.5vxiayiyeda.svg", QSize(8, 14)));
    name_ = Look::label(this, "headerNameLabel", QRectF(90, 27, 0, 20), Look::darkGrey, 16);
    name_->setTextFormat(Qt::PlainText);
    sex_ = Look::picture(this, "genderImgView", QRect(0, 29, 15, 15));
    questionBadge_ = Look::picture(this, "questionApproveImgView", QRect(90, 50, 38, 14));
    questionBadge_->setPixmap(ImageAssets::svg("biaoqian-wenda.svg", QSize(38, 14)));
    region_ = Look::label(this, "cityLabel", QRectF(90, 52, w - 120, 14), Look::slate, 12);
    region_->setTextFormat(Qt::PlainText);
    authentication_ = Look::label(this, "describeLabel", QRectF(), Look::slate, 12, Qt::AlignLeft | Qt::AlignTop);
    note_ = Look::label(this, "questionDescribeLabel", QRectF(), Look::darkGrey, 16, Qt::AlignLeft | Qt::AlignTop);
    // Both show text from the user's record, so any markup in it has to appear as typed.
    for (QLabel* text : {authentication_, note_}) {
        text->setTextFormat(Qt::PlainText);
        text->hide();
    }
    counts_ = new QWidget(this);
    counts_->setObjectName("countsView");
    const int third = w / 3;
    works_ =
        Look::label(counts_, "mineVideoNumberLabel", QRectF(0, 12, third, 22), Look::darkGrey, 19, Qt::AlignCenter);
    likesGiven_ =
        Look::label(counts_, "mineFaceNumberLabel", QRectF(third, 12, third, 22), Look::darkGrey, 19, Qt::AlignCenter);
    gifts_ =
        Look::label(counts_, "giftNumberLabel", QRectF(2 * third, 12, third, 22), Look::darkGrey, 19, Qt::AlignCenter);
    gifts_->setText("0");
    caption(counts_, "mineVideoLabel", QStringLiteral("作品"), 0, third);
    caption(counts_, "mineFaceLabel", QStringLiteral("送出的赞"), third, third);
    caption(counts_, "giftLabel", QStringLiteral("收到的礼物"), 2 * third, third);
    newGifts_ = Look::label(this, "countGifLabel", QRectF(0, 0, 12, 12), Qt::white, 9, Qt::AlignCenter);
    Look::setPanel(newGifts_, Look::coral, 6);
    newGifts_->hide();
    questionBadge_->hide();
    sex_->hide();
}

void MineCentreHeaderView::fill(const UserInfoModel& user)
{
    placeTexts(user);
    ImageLoader::shared().setImage(avatar_, user.portrait_uri.text(), ImageAssets::named("avatar_default"));
    works_->setText(SegmentControllerView::countText(user.achievement_video_count.text()));
    likesGiven_->setText(SegmentControllerView::countText(user.praise_sent_count.text()));
    // The name gets at most 170 pixels, and the sex icon starts 6 pixels after it: a name 50 wide
    // ends at 140 and the icon sits at 146.
    const int nameWidth =
        qMin(170, SharedHelpers::fitOneLineLabel(user.user_name.text(), Look::systemFont(16), name_).width());
    const QString gifts =
        user.gift_received_count.text().isEmpty() ? QStringLiteral("0") : user.gift_received_count.text();
    gifts_->setText(gifts);
    const bool answers = user.answersQuestions();
    const bool hasRegion = !user.user_area.text().isEmpty();
    questionBadge_->setVisible(answers);
    // With badge and region the three lines start at 17, 40 and 57; with the badge alone the two
    // start at 25 and 48; without the badge the name is at 27 and the region at 52.
    // QRect::bottom() is the last row inside the rectangle, so adding 4 leaves a gap of 3.
    name_->setGeometry(90, answers ? (hasRegion ? 17 : 25) : 27, nameWidth, 20);
    sex_->move(nameWidth + 96, answers ? (hasRegion ? 19 : 27) : 29);
    // The Q&A badge has a line of its own between the name and the region.
    questionBadge_->move(90, name_->geometry().bottom() + 4);
    region_->move(90, answers ? questionBadge_->geometry().bottom() + 4 : 52);
    region_->setText(user.user_area.text());
    static const QHash<QString, QString> sexIcons{{"1", "1.5vnan.svg"}, {"2", "1.5vnv.svg"}};
    // A code other than 1 or 2 finds no icon, and the picture is then hidden.
    const QString sexIcon = sexIcons.value(user.user_gender.text());
    sex_->setVisible(!sexIcon.isEmpty());
    if (!sexIcon.isEmpty())
        sex_->setPixmap(ImageAssets::svg(sexIcon, QSize(15, 15)));
    starMark_->setHidden(user.user_type.integerValue() < 11);
    const QString newGifts = user.gift_received_new_count.text();
    newGifts_->setVisible(!newGifts.isEmpty() && newGifts != QLatin1String("0"));
    newGifts_->setText(newGifts);
    // Measured at 19, the size gifts_ was made with. On a 375 wide screen the column's centre is
    // 312, so a count 20 wide puts the dot at 312 + 10 + 1 = 323.
    const int giftsWidth = QFontMetrics(Look::systemFont(19)).horizontalAdvance(gifts);
    // Just right of the count's text, which sits centred in its column.
    const int giftsCentre = counts_->x() + gifts_->geometry().center().x();
    // This is 17 below the strip's top, and holds only after placeTexts() has resized the header.
    newGifts_->move(giftsCentre + giftsWidth / 2 + 1, height() - 49);
}

void MineCentreHeaderView::placeTexts(const UserInfoModel& user)
{
    const qreal a = HeaderText::height(user.user_authentic.text(), 12);
    const qreal n = HeaderText::height(user.user_note.text(), 16);
    authentication_->setVisible(a > 0);
    note_->setVisible(n > 0);
    TextWrap::show(authentication_, user.user_authentic.text());
    TextWrap::show(note_, user.user_note.text());
    authentication_->setGeometry(Look::frame(QRectF(15, 87, HeaderText::width(), a)));
    // The introduction starts 10 below the authentication, or takes its place when there is none.
    note_->setGeometry(Look::frame(QRectF(15, a > 0 ? 97 + a : 87, HeaderText::width(), n)));
    // Each sum below is the end of the texts, 12 of space and the strip's 66. With a = 15 and n =
    // 40 the introduction ends at 152, the height is 230 and the strip starts at 164.
    qreal height = 153;
    if (a > 0 && n > 0)
        height = a + n + 175;
    else if (a > 0 || n > 0)
        height = a + n + 165;
    resize(width(), int(std::ceil(height)));
    counts_->setGeometry(0, this->height() - countsHeight, width(), countsHeight);
}

int MineCentreHeaderView::areaAt(QPoint point) const
{
    if (!rect().contains(point))
        return 0;
    // The band between 87 and the strip holds the two texts and takes no taps; without texts it is
    // empty.
    if (point.y() < counts_->y())
        return point.y() < 87 ? Profile : 0;
    static const int byThird[] = {Works, LikesGiven, Gifts};
    // At width 375, x = 124 gives 372 / 375 = 0 and x = 125 gives 1.
    return byThird[qBound(0, point.x() * 3 / qMax(1, width()), 2)];
}

void MineCentreHeaderView::mousePressEvent(QMouseEvent* event)
{
    // Qt offers an ignored press to the parent widget, so touches outside the areas stay available
    // to the list.
    event->setAccepted(areaAt(event->position().toPoint()) != 0);
}

void MineCentreHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    // Any other release is the list's, which took the press.
    const int tag = areaAt(event->position().toPoint());
    event->setAccepted(tag != 0);
    if (tag)
        Q_EMIT areaTapped(tag);
}

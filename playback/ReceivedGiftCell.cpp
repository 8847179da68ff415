/*
 * Builds and fills one row of the received-gifts list. The constructor makes the labels and
 * pictures with their fixed sizes; setReceiveGiftModel then loads a record, measures both texts
 * and keeps the name's width in nameWidth_. relayout places whatever depends on that width or on
 * the row's own width. It runs after each fill and each resize, so a resize needs no new
 * measuring.
 */
#include "playback/ReceivedGiftCell.h"

#include "core/model/ReceivedGiftModel.h"
#include "core/ui/Look.h"
#include "core/ui/OneLineText.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/MarkupText.h"
#include "platform/ui/TextWrap.h"
#include "shared/PublishTime.h"

namespace {

// The send text: HelveticaNeue 11 throughout; the gift's name is a run that does nothing on a
// tap and keeps the text's colour.
StyleBook sendTypeBook()
{
    StyleBook book = SharedHelpers::styledTextStyle(Look::blue.name(), 11);
    book.remove(QStringLiteral("link"));
    book[QStringLiteral("help")].color = Look::ink;
    return book;
}
}

ReceivedGiftCell::ReceivedGiftCell(const QString& identifier, QWidget* parent) : TableViewCell(identifier, parent)
{
    setObjectName("ReceivedGiftCell");
    iconImage_ = Look::picture(this, "iconImage", QRect(10, 10, 40, 40));
    Look::clipCorners(iconImage_, 20);
    daImageView_ = Look::picture(this, "daImageView", QRect(38, 38, 12, 12));
    daImageView_->setProperty("imageName", "1.5vipxiao.svg");
    daImageView_->setPixmap(ImageAssets::svg("1.5vipxiao.svg", QSize(12, 12)));
    daImageView_->hide();
    nameLabel_ = Look::label(this, "nameLabel", QRectF(60, 12, 0, 17), Look::ink, 14);
    nameLabel_->setTextFormat(Qt::PlainText);
    // A cut name ends in "…" a little before what was sent.
    nameLabel_->setContentsMargins(0, 0, nameGap, 0);
    sendTypeLabel_ = Look::label(this, "sendTypeLabel", QRectF(60, 12, 0, 17), Look::ink, 11);
    QFont helvetica(QStringLiteral("HelveticaNeue"));
    helvetica.setPixelSize(11);
    sendTypeLabel_->setFont(helvetica);
    giftIconImage_ = Look::picture(this, "gift_iconImage", QRect(60, 8, 24, 24));
    timeLabel_ = Look::label(this, "timeLabel", QRectF(60, 35, 0, 14), Look::hintGrey, 11);
    coverImage_ = Look::picture(this, "coverImage", QRect(0, 8, 44, 44));
    Look::clipCorners(coverImage_, 4);
}

qreal ReceivedGiftCell::nameLabelWidth(qreal nameWidth, qreal sendTypeWidth, qreal screenWidth)
{
    // On a screen 375 wide with a send text of 100, the limit is 375 - 260 = 115: a name of 200
    // gets 375 - 270 = 105, while a name of 115 still fits and gets 125. A very long send text
    // makes the first result negative, so the caller applies its own lower bound.
    if (nameWidth > screenWidth - (sendTypeWidth + 160))
        return screenWidth - (sendTypeWidth + 170);
    return nameWidth + 10;
}

void ReceivedGiftCell::setReceiveGiftModel(const ReceivedGiftModel& model)
{
    const QPixmap placeholder = ImageAssets::named(QStringLiteral("avatar_default"));
    ImageLoader::shared().setImage(iconImage_, model.sender_portrait_uri.text(), placeholder);

    const qreal screen = DeviceProfile::screenSize().width();
    const QFont measure = Look::systemFont(14);
    // A gift name so long that the sender's name would get no room at all is cut instead, so
    // that the name shows at least its first character and "…".
    const QFontMetricsF metrics(measure);
    const qreal nameRoom = nameGap + metrics.horizontalAdvance(QStringLiteral("游…"));
    // The 170 is the amount nameLabelWidth takes off for a long name, so the two must change
    // together. Say the screen is 375, nameRoom 32 and the fixed words 66: the gift may take 107,
    // the send text then measures up to 173, and the name is left 375 - 173 - 170 = 32.
    const qreal giftRoom = screen - 170 - nameRoom - metrics.horizontalAdvance(QStringLiteral("送了一个 "));
    const QString gift = TextWrap::elided(metrics, model.gift_name.text(), qMax<qreal>(giftRoom, 0));
    // The gift name is cut before it is escaped, so the cut cannot fall inside an escape sequence,
    // and a "<" in a name stays text.
    const QString markup = QStringLiteral("送了一个 <body><help>%1</help></body>").arg(MarkupText::escape(gift));
    const StyleBook book = sendTypeBook();
    MarkupText::apply(sendTypeLabel_, markup, book);

    OneLineText::show(nameLabel_, model.sender_name.text());
    // Both texts are measured in the 14 font. w is therefore a reserve for the width sum and not
    // the drawn width of the send label, which relayout takes from its size hint.
    const qreal w = SharedHelpers::textSize(MarkupText::plainText(markup, book), measure, screen - 20).width();
    const qreal h = SharedHelpers::textSize(model.sender_name.text(), measure, screen - 10).width();
    // The lower bound gives a short name its full width and a long one at least nameRoom, even
    // where nameLabelWidth comes out smaller or negative.
    nameWidth_ = qMax(nameLabelWidth(h, w, screen), qMin(h + 10, nameRoom));

    timeLabel_->setText(PublishTime::relative(model.send_gift_time.text()));
    ImageLoader::shared().setImage(coverImage_, model.video_cover_uri.text(), placeholder);
    ImageLoader::shared().setImage(giftIconImage_, model.gift_icon_uri.text(), placeholder);
    // Set on every fill, for both outcomes, because a reused row may still show the badge of its
    // previous record.
    daImageView_->setVisible(model.sender_type.integerValue() >= 11);
    // A new record changes nameWidth_ without changing the row's size, so no resize event would
    // place the parts.
    relayout();
}

void ReceivedGiftCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    relayout();
}

void ReceivedGiftCell::relayout()
{
    const int w = width();
    coverImage_->move(w - 10 - coverImage_->width(), coverImage_->y());
    nameLabel_->setGeometry(60, 12, qMax(0, int(nameWidth_)), 17);
    const int sendWidth = sendTypeLabel_->sizeHint().width();
    // QRect::right() is x + width - 1, hence the + 1 to start exactly where the name ends. The + 5
    // below leaves a gap of 4 in the same way.
    sendTypeLabel_->setGeometry(nameLabel_->geometry().right() + 1, 12, sendWidth, 17);
    giftIconImage_->move(sendTypeLabel_->geometry().right() + 5, 8);
    timeLabel_->setGeometry(60, 35, qMax(0, w - 130), 14);
}

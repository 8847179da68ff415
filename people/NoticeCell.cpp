/*
 * Holds the layout and filling that concrete notice rows build on. A subclass names its outlets in
 * the constructor and calls fillSender(), setCover() and setStyledText() from its fill().
 * Width-dependent places are set in resizeEvent(), and the name is placed again whenever the time
 * text or the row size changes.
 */
#include "people/NoticeCell.h"

#include "core/ui/Look.h"
#include "core/ui/OneLineText.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/MarkupText.h"

namespace {

QPixmap placeholderPicture(const QString& name)
{
    // The name's ending decides the loader; vector pictures are drawn at the 40 by 40 size of the
    // avatar and cover.
    return name.endsWith(".svg") ? ImageAssets::svg(name, QSize(40, 40)) : ImageAssets::named(name);
}
}

NoticeCell::NoticeCell(const QString& identifier, const Outlets& outlets)
    : TableViewCell(identifier), measuredTextMargin_(outlets.measuredTextMargin)
{
    icon_ = Look::picture(this, outlets.icon, QRect(10, 10, 40, 40));
    Look::clipCorners(icon_, 20);
    badge_ = Look::picture(this, "davImgView", QRect(38, 38, 12, 12));
    badge_->setPixmap(ImageAssets::svg("1.5vipxiao.svg", QSize(12, 12)));
    badge_->hide();
    name_ = Look::label(this, "nameLabel", QRectF(60, 10, 0, 18), Look::ink, 14);
    name_->setTextFormat(Qt::PlainText);
    time_ = Look::label(this, "timeLabel", QRectF(0, 10, 0, 18), Look::hintGrey, 11, Qt::AlignRight | Qt::AlignVCenter);
    text_ = Look::label(this, outlets.text, QRectF(60, 32, 0, 18), Look::ink, 12);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without a cover name cover_ stays null, which setCover() and resizeEvent() check for.
    if (!outlets.cover.isEmpty()) {
        cover_ = Look::picture(this, outlets.cover, QRect(0, 10, 40, 40));
        Look::clipCorners(cover_, outlets.coverRadius);
    }
}

QString NoticeCell::relativeTime(const QString& time, int cut)
{
    // With a cut of 2, a text of 21 characters leaves 19, while one of 2 or fewer would leave
    // nothing to read.
    if (time.size() <= cut)
        return {};
    return SharedHelpers::relative(time.chopped(cut));
}

void NoticeCell::fillSender(const QString& name, const QString& portrait, const QString& placeholder, bool star,
                            const QString& time)
{
    // The time goes in first because placeName() measures it, and the name is shown once its label
    // has its width.
    time_->setText(time);
    placeName();
    OneLineText::show(name_, name);
    ImageLoader::shared().setImage(icon_, portrait, placeholderPicture(placeholder));
    badge_->setVisible(star);
}

void NoticeCell::placeName()
{
    // The name takes the room up to the time as it is drawn, and ends in "…" when that is short.
    const QRect time = time_->geometry();
    // In a row 375 wide with a cover the time ends at 315; drawn 50 wide it starts at 265, which
    // leaves the name 265 - 8 - 60 = 197.
    const int timeStart = time.right() + 1 - time_->fontMetrics().horizontalAdvance(time_->text());
    name_->setGeometry(60, 10, qMax(0, timeStart - nameGap - 60), 18);
}

void NoticeCell::setCover(const QString& uri)
{
    if (cover_)
        ImageLoader::shared().setImage(cover_, uri, placeholderPicture("touxiang80.svg"));
}

void NoticeCell::setStyledText(const QString& markup, const QColor& color, qreal size)
{
    MarkupText::apply(text_, markup, SharedHelpers::styledTextStyle(color.name(), size));
    // The coloured names and topics are not buttons: a tap anywhere on the text opens the row.
    text_->setTextInteractionFlags(Qt::NoTextInteraction);
}

void NoticeCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    const int w = width();
    const int right = cover_ ? w - 60 : w - 10;
    if (cover_)
        cover_->move(w - 50, 10);
    time_->setGeometry(right - 90, 10, 90, 18);
    placeName();
    // Without a measured margin, a 375 wide row gives the text 255 with a cover and 305 without.
    const int textWidth = measuredTextMargin_ > 0 ? w - measuredTextMargin_ : right - 60;
    text_->setGeometry(60, 32, qMax(0, textWidth), qMax(18, height() - 40));
}

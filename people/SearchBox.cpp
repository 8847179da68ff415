/*
 * Builds a search field with an icon and reports the return key as a search request. Sizes come
 * from the constructor, but positions depend on the box's own size and are set in resizeEvent.
 */
#include "people/SearchBox.h"

#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"

#include <QLabel>

SearchBox::SearchBox(const QString& placeholder, int iconSide, int fontSize, QWidget* parent) : QWidget(parent)
{
    setObjectName("searchBox");
    Look::setPanel(this, Look::pageGrey, 4);
    // The zero top is provisional; resizeEvent centres the icon vertically.
    icon_ = Look::picture(this, "searchIcon", QRect(8, 0, iconSide, iconSide));
    icon_->setPixmap(ImageAssets::svg("1.5vchazhaoda.svg", QSize(iconSide, iconSide)));
    field_ = new QLineEdit(this);
    field_->setObjectName("searchField");
    field_->setPlaceholderText(placeholder);
    field_->setFrame(false);
    Look::setTextLook(
        field_,
        Look::Sheet{.text = Look::slate, .background = Look::pageGrey, .pixelSize = fontSize, .borderless = true});
    QPalette palette = field_->palette();
    palette.setColor(QPalette::PlaceholderText, Look::slate);
    field_->setPalette(palette);
    connect(field_, &QLineEdit::returnPressed, this, [this]() {
        // Focus is dropped before the signal, so listeners already find the field inactive.
        field_->clearFocus();
        Q_EMIT searchRequested();
    });
}

SearchBox* SearchBox::inStrip(const QString& stripName, int stripHeight, const QRect& frame, const QString& placeholder,
                              int iconSide, int fontSize)
{
    // The strip has no parent yet: the caller gets the box and must reach the strip through its
    // parent to place and own it.
    auto* strip = new QWidget;
    strip->setObjectName(stripName);
    strip->setFixedSize(DeviceProfile::screenSize().width(), stripHeight);
    Look::setFill(strip, Qt::white);
    auto* box = new SearchBox(placeholder, iconSide, fontSize, strip);
    box->setGeometry(frame);
    return box;
}

void SearchBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int side = icon_->width();
    icon_->move(8, (height() - side) / 2);
    // With a 16 pixel icon and a box 300 wide, the field starts at 30 and is 264 wide. The qMax
    // keeps a very narrow box from giving a negative width.
    const int left = 8 + side + 6;
    field_->setGeometry(left, 0, qMax(0, width() - left - 6), height());
}

/*
 * Paints a tab's picture and title as one vertically centred block, choosing image and colour by
 * the checked state.
 */
#include "platform/ui/TabBarButton.h"

#include <QPainter>

TabBarButton::TabBarButton(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

void TabBarButton::setItem(const TabBarItem& item)
{
    item_ = item;
    setText(item.title);
    update();
}

void TabBarButton::setTitleColors(const QColor& normal, const QColor& selected)
{
    normal_ = normal;
    selected_ = selected;
    update();
}

void TabBarButton::setTitleOffset(int offset)
{
    titleOffset_ = offset;
    update();
}

void TabBarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Without a selected picture the normal one serves both states.
    const QPixmap& picture = isChecked() && !item_.selectedImage.isNull() ? item_.selectedImage : item_.image;
    QFont f = font();
    f.setPixelSize(10);
    const int titleHeight = item_.title.isEmpty() ? 0 : QFontMetrics(f).height();
    const int pictureHeight = picture.isNull() ? 0 : picture.height();
    // A missing title or picture counts as no height. With height 49, picture 25 and title 12, top
    // is 6 and the title starts at 31.
    const int top = (height() - pictureHeight - titleHeight) / 2;
    if (!picture.isNull())
        painter.drawPixmap((width() - picture.width()) / 2, top, picture);
    if (!item_.title.isEmpty()) {
        painter.setFont(f);
        painter.setPen(isChecked() ? selected_ : normal_);
        // The offset shifts the title alone, as top was worked out without it.
        painter.drawText(QRect(0, top + pictureHeight + titleOffset_, width(), titleHeight), Qt::AlignCenter,
                         item_.title);
    }
}

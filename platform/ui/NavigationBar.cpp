/*
 * Draws the bar's background and arranges the current item's views on it. setItem() swaps the item
 * and listens to its changed signal; that signal, a resize and setItem() itself all lead to
 * layoutItem(). There the left and right sides are placed first, because the title's width depends
 * on the space they leave.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextWrap.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("navigationBar");
    titleFont_ = font();
    titleFont_.setPixelSize(17);
    titleFont_.setBold(true);
    title_ = new QLabel(this);
    title_->setObjectName("navigationTitle");
    title_->setAlignment(Qt::AlignCenter);
    title_->setTextFormat(Qt::PlainText);
    backButton_ = new QPushButton(QStringLiteral("‹ 返回"), this);
    backButton_->setObjectName("navigationBackButton");
    backButton_->setFlat(true);
    backButton_->setCursor(Qt::PointingHandCursor);
    backButton_->hide();
    connect(backButton_, &QPushButton::clicked, this, [this]() {
        // Calling an empty std::function throws, and setItem() may have been given none.
        if (back_)
            back_();
    });
    setTitleTextAttributes(titleFont_, titleColor_);
    setTintColor(tint_);
}

int NavigationBar::margin() const
{
    return width() >= 414 ? 20 : 16;
}

void NavigationBar::setBarTintColor(const QColor& color)
{
    barTint_ = color;
    update();
}

void NavigationBar::setTitleTextAttributes(const QFont& font, const QColor& color)
{
    titleFont_ = font;
    titleColor_ = color;
    title_->setFont(font);
    QPalette p = title_->palette();
    p.setColor(QPalette::WindowText, color);
    title_->setPalette(p);
}

void NavigationBar::setTintColor(const QColor& color)
{
    tint_ = color;
    QPalette p = backButton_->palette();
    p.setColor(QPalette::ButtonText, color);
    backButton_->setPalette(p);
    // The style sheet's colour rule takes precedence over the palette when the button is drawn, so
    // the tint has to be written into the sheet as well.
    backButton_->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1; font-size: 16px; }")
            .arg(color.name()));
}

void NavigationBar::setBackgroundImage(const QPixmap& image)
{
    background_ = image;
    update();
}

void NavigationBar::setShadowHidden(bool hidden)
{
    shadowHidden_ = hidden;
    update();
}

QString NavigationBar::titleText() const
{
    return title_->text();
}

void NavigationBar::setItem(NavigationItem* item, bool showBack, std::function<void()> back)
{
    // Setting the same item again keeps its connection but still updates the back button and lays
    // out again. For a different item, the old one must be disconnected and take its views back
    // before item_ is overwritten.
    if (item_ != item) {
        if (item_) {
            disconnect(itemConnection_);
            item_->takeBackViews();
        }
        item_ = item;
        if (item_)
            itemConnection_ = connect(item_, &NavigationItem::changed, this, &NavigationBar::layoutItem);
    }
    showBack_ = showBack;
    back_ = std::move(back);
    layoutItem();
}

void NavigationBar::resizeEvent(QResizeEvent*)
{
    layoutItem();
}

void NavigationBar::layoutItem()
{
    const int barTop = statusHeight;
    const int barHeight = fullHeight - statusHeight;
    auto place = [&](QWidget* view, QRect frame, int x) {
        // An empty frame means the view's own size hint decides. Views are centred below the
        // status area: one 30 points tall sits at 20 + (44 - 30) / 2 = 27.
        const QSize size = frame.isEmpty() ? view->sizeHint() : frame.size();
        // setParent() hides a widget, so the screen's own wish is read before it and show()
        // follows after.
        const bool hidden = NavigationItem::hiddenByScreen(view);
        if (view->parentWidget() != this)
            view->setParent(this);
        view->setGeometry(x, barTop + (barHeight - size.height()) / 2, size.width(), size.height());
        if (!hidden)
            view->show();
        view->raise();
    };

    QWidget* left = item_ ? item_->leftView() : nullptr;
    const bool hidesBack = item_ && item_->hidesBackButton();
    int leftEdge = margin();
    if (left && !hidesBack) {
        place(left, item_->leftFrame(), margin() + item_->leftFrame().x());
        // QRect::right() is the last column inside the rectangle, so one more gives the first free
        // column.
        leftEdge = left->geometry().right() + 1;
    } else if (left) {
        // Hiding the back button also puts away a custom left view.
        NavigationItem::putAway(left);
    }
    const bool standardBack = !left && showBack_ && !hidesBack;
    backButton_->setVisible(standardBack);
    if (standardBack) {
        backButton_->adjustSize();
        backButton_->move(margin() - 8, barTop + (barHeight - backButton_->height()) / 2);
        leftEdge = backButton_->geometry().right() + 1;
    }

    int rightEdge = width() - margin();
    if (item_) {
        const QList<QWidget*> rights = item_->rightViews();
        const QList<QRect> frames = item_->rightFrames();
        for (int i = 0; i < rights.size(); ++i) {
            // Views go from the right edge inwards, so the first in the list is outermost. On a
            // 375-point bar the edge starts at 359; a 40-point view lands at 319 and the next one
            // ends at 311. A missing frame reads as empty.
            const QRect frame = frames.value(i);
            const int w = frame.isEmpty() ? rights[i]->sizeHint().width() : frame.width();
            place(rights[i], frame, rightEdge - w);
            rightEdge -= w + 8;
        }
    }

    // The title stays centred on the bar, narrowed only as far as the side items need.
    const int side = qMax(qMax(leftEdge, width() - rightEdge), 60);
    // The wider side is reserved on both sides to keep the title centred: with a left edge of 70
    // and a right edge of 311 on 375 points, side is 70 and the title gets 235. The outer maximum
    // stops a narrow bar from giving a negative width.
    const QRect titleRect(side, barTop, qMax(0, width() - 2 * side), barHeight);
    QWidget* titleView = item_ ? item_->titleView() : nullptr;
    if (titleView) {
        title_->hide();
        // Qt sets WA_Resized on an explicit resize, so a size the screen chose wins over the hint.
        // The setGeometry() below sets it too, so later layouts keep the size.
        const QSize size = titleView->testAttribute(Qt::WA_Resized) ? titleView->size() : titleView->sizeHint();
        titleView->setParent(this);
        titleView->setGeometry((width() - size.width()) / 2, barTop + (barHeight - size.height()) / 2, size.width(),
                               size.height());
        titleView->show();
    } else {
        const QString text = item_ ? item_->title() : QString();
        // titleText() reads this label, so it returns the text as fitted here, not the item's full
        // title.
        title_->setText(TextWrap::elided(QFontMetrics(titleFont_), text, titleRect.width()));
        title_->setGeometry(titleRect);
        title_->show();
    }
}

void NavigationBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The order matters: the image is stretched over the tint, which shows through its transparent
    // parts, and the shadow line goes on top.
    painter.fillRect(rect(), barTint_);
    if (!background_.isNull())
        painter.drawPixmap(rect(), background_);
    if (!shadowHidden_)
        painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 50));
}

#include "playback/PlayerControlBar.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>

PlayerControlBar::PlayerControlBar(QWidget* parent) : QWidget(parent)
{
    row_ = new QWidget(this);
    row_->setObjectName(QStringLiteral("barRow"));
    // The bar draws its own backing; the row, upright or turned, only its controls.
    row_->setAttribute(Qt::WA_NoSystemBackground);
}

PlayerControlBar::~PlayerControlBar() = default;

QSize PlayerControlBar::rowSize() const
{
    return turns_ % 2 ? size().transposed() : size();
}

QRect PlayerControlBar::bottomEdge(const QRect& area, int thickness, int turns)
{
    // A clockwise turn brings the picture's bottom to the left, a counter-clockwise one to the
    // right.
    if (turns == 1)
        return {area.left(), area.top(), thickness, area.height()};
    if (turns == -1)
        return {area.right() + 1 - thickness, area.top(), thickness, area.height()};
    return {area.left(), area.bottom() + 1 - thickness, area.width(), thickness};
}

void PlayerControlBar::lay(const QRect& area, int thickness, int turns)
{
    setGeometry(bottomEdge(area, thickness, turns));
    setQuarterTurns(turns);
    placeRow();
}

QPointF PlayerControlBar::mapFromRow(const QPointF& point) const
{
    if (!turns_)
        return row_->mapTo(this, point);
    return view_->mapTo(this, QPointF(proxy_->mapToScene(point) - view_->sceneRect().topLeft()));
}

// Qt widgets cannot be drawn turned in place, so a turned row lives in a graphics scene whose
// view fills the bar: the scene turns it on screen and maps every touch back into it.
void PlayerControlBar::setQuarterTurns(int turns)
{
    if (turns == turns_)
        return;
    if (!view_) {
        view_ = new QGraphicsView(this);
        view_->setObjectName(QStringLiteral("turnedBar"));
        view_->setFrameShape(QFrame::NoFrame);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view_->setFocusPolicy(Qt::NoFocus);
        view_->viewport()->setAutoFillBackground(false);
        view_->setScene(new QGraphicsScene(view_));
        proxy_ = new QGraphicsProxyWidget;
        view_->scene()->addItem(proxy_);
    }
    if (turns_ == 0) {
        // Embedded widgets must be windows; this one keeps the bar as its parent, so its
        // controls still belong to the player for whoever asks.
        row_->setAttribute(Qt::WA_DontShowOnScreen);
        row_->setParent(this, Qt::Window | Qt::FramelessWindowHint);
        proxy_->setWidget(row_);
        view_->show();
    } else if (turns == 0) {
        row_->hide();
        proxy_->setWidget(nullptr);
        row_->setAttribute(Qt::WA_DontShowOnScreen, false);
        row_->setParent(this, Qt::Widget);
        row_->show();
        view_->hide();
    }
    turns_ = turns;
}

void PlayerControlBar::placeRow()
{
    const QSize size = rowSize();
    if (!turns_) {
        row_->setGeometry(QRect(QPoint(), size));
        return;
    }
    proxy_->setTransform(QTransform().rotate(90.0 * turns_));
    proxy_->resize(size);
    const QRectF area = proxy_->sceneBoundingRect();
    view_->scene()->setSceneRect(area);
    view_->setSceneRect(area);
    view_->setGeometry(rect());
}

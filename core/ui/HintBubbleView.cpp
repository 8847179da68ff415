/*
 * Shows a hint bubble that moves itself up and down around a resting place. makeHintBubble sets
 * text and pointer and starts the animation, whose updates turn progress into bounceOffset_ and
 * move the widget to home_ plus that offset. When it finishes, animationDidStop either deletes the
 * bubble or posts a notification later. Position and offset are kept apart so that the host can
 * move the bubble in mid-bounce.
 */
#include "core/ui/HintBubbleView.h"

#include "core/ui/Look.h"
#include "helpers/ColorCommon.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/ImageAssets.h"
#include "ui_HintBubbleView.h"

#include <QGraphicsOpacityEffect>

namespace {
struct Hint {
    const char* type;
    const char* text;
};

// Types whose bubble leaves as soon as it has bounced.
const QStringList leavingTypes{"topRight", "bottomOne", "Right", "bottomTwo"};

QString hintText(const QString& type)
{
    static const Hint hints[] = {
        {"topRight", "可以给频道排序啦~"}, {"topOne", "看看有谁送礼物啦"},       {"topTwo", "选个礼物送出去吧"},
        {"Right", "点击参加专题"},         {"bottomOne", "点击开启拍摄之旅吧!"},
    };
    // A type not in the table, "bottomTwo" among them, gets the text after the loop.
    for (const Hint& hint : hints)
        if (type == QLatin1String(hint.type))
            return QString::fromUtf8(hint.text);
    return QStringLiteral("只看大咖评论?看这看这~");
}

QRect pointerFrame(const QString& type, HintBubbleView::PointerSide side, int w, int h)
{
    // The order of the tests sets the precedence: a Right side beats the type, "topRight" keeps
    // its corner even with Top, and Top beats the type "Right".
    const bool onTop = side == HintBubbleView::PointerSide::Top;
    if (side == HintBubbleView::PointerSide::Right)
        return {w - 6, (h - 13) / 2, 7, 13};
    if (type == QLatin1String("topRight"))
        return {w - 29, 0, 13, 7};
    if (type == QLatin1String("topOne") || type == QLatin1String("topTwo") || onTop)
        return {(w - 13) / 2, 0, 13, 7};
    if (type == QLatin1String("Right"))
        return {w - 6, (h - 13) / 2, 7, 13};
    // The pointer sits in the margin of 6 that resizeEvent leaves around the body. A bubble of 100
    // by 40 gets its bottom pointer at x 43, y 34.
    return {(w - 13) / 2, h - 6, 13, 7};
}
}

HintBubbleView::HintBubbleView(QWidget* parent) : QWidget(parent), ui_(new Ui::HintBubbleView)
{
    ui_->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    ui_->titleLabel->setAttribute(Qt::WA_TranslucentBackground);
    QColor back = colorWithHexColor("#009ce1");
    back.setAlphaF(0.8f);
    Look::setPanel(ui_->backView, back, 4);
    // Hosts give bubbles of their own sizes: a text longer than the bubble is wide wraps.
    ui_->titleLabel->setWordWrap(true);
}

HintBubbleView::~HintBubbleView() = default;

QLabel* HintBubbleView::titleLabel() const
{
    return ui_->titleLabel;
}

QWidget* HintBubbleView::backView() const
{
    return ui_->backView;
}

QLabel* HintBubbleView::triangleImageView()
{
    if (!triangle_) {
        triangle_ = new QLabel(this);
        triangle_->setObjectName("triangleImageView");
        triangle_->setGeometry(0, 0, 0, 0);
        triangle_->setScaledContents(true);
        auto* alpha = new QGraphicsOpacityEffect(triangle_);
        // The same 0.8 as the body's colour, so the pointer is as translucent as the bubble it
        // hangs on.
        alpha->setOpacity(0.8);
        triangle_->setGraphicsEffect(alpha);
    }
    return triangle_;
}

void HintBubbleView::makeHintBubble(const QString& type, const QString& imageName)
{
    ui_->titleLabel->setText(hintText(type));
    QLabel* pointer = triangleImageView();
    pointer->setGeometry(pointerFrame(type, pointerSide_, width(), height()));
    pointer->setPixmap(ImageAssets::named(imageName));
    viewType_ = type;
    pointer->show();
    pointer->raise();

    // Takes the current offset out, so a restart in mid-bounce does not drift: at y 104 with an
    // offset of 4, home stays at 100.
    home_ = pos() - QPoint(0, bounceOffset_);
    // The earlier animation goes first, so that two of them do not move the bubble at once;
    // deleting null is harmless.
    delete bounce_.data();
    bounce_ = new ClockAnimation(bounceMs, this);
    bounce_->setEasing(QEasingCurve::InOutQuad);
    bounce_->setAutoReverse(true);
    bounce_->setRepeatCount(bounces);
    bounce_->setUpdate([this](qreal t) {
        // Stored as well as applied, because setRestingPlace needs the offset now in force. A t of
        // 0.25 gives lround(2.5) = 3.
        bounceOffset_ = int(std::lround(t * 10));
        move(home_ + QPoint(0, bounceOffset_));
    });
    bounce_->setFinished([this]() { animationDidStop(); });
    bounce_->start();
}

void HintBubbleView::setPointerSide(PointerSide side)
{
    pointerSide_ = side;
    if (triangle_ && !viewType_.isEmpty())
        triangle_->setGeometry(pointerFrame(viewType_, pointerSide_, width(), height()));
}

void HintBubbleView::setRestingPlace(const QRect& frame)
{
    // The next update starts from this home. With an offset of 6, a frame at y 200 is shown at 206
    // for now, so the bounce does not jump.
    home_ = frame.topLeft();
    setGeometry(frame.translated(0, bounceOffset_));
}

void HintBubbleView::animationDidStop()
{
    if (leavingTypes.contains(viewType_)) {
        hide();
        // Deferred, since this runs inside a callback of the animation, which is a child of the
        // bubble. The return means these types post no notification.
        deleteLater();
        return;
    }
    // Copied, so that a new makeHintBubble call during the wait does not change the type that is
    // posted.
    const QString type = viewType_;
    // The bubble rides along, so a host can tell its own bubble from another host's.
    Dispatch::after(handOverMs, this, [this, type]() {
        NotificationCenter::shared().post(HintBubbleView::animationNotification, type,
                                          {{"bubble", QVariant::fromValue<QObject*>(this)}});
    });
}

// The bubble paints nothing itself; what shows comes from its child widgets.
void HintBubbleView::paintEvent(QPaintEvent*) {}

void HintBubbleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ui_->backView->setGeometry(rect().adjusted(6, 6, -6, -6));
    ui_->titleLabel->setGeometry(ui_->backView->rect());
    // The pointer's place depends on the bubble's size, so it is worked out again; before the
    // first makeHintBubble there is no type to place it by.
    if (triangle_ && !viewType_.isEmpty())
        triangle_->setGeometry(pointerFrame(viewType_, pointerSide_, width(), height()));
}

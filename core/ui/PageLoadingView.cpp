#include "core/ui/PageLoadingView.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageSequenceView.h"
#include "platform/ui/Window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The round frame: corners of 55 clip the frames to a circle.
class LoadingCircle : public ImageSequenceView {
    Q_OBJECT
public:
    using ImageSequenceView::ImageSequenceView;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addEllipse(QRectF(rect()));
        painter.setClipPath(clip);
        if (!pixmap().isNull())
            painter.drawPixmap(rect(), pixmap());
    }
};
}

PageLoadingView::PageLoadingView()
{
    setObjectName("payLoadingView");
    setGeometry(QRect(QPoint(0, 0), DeviceProfile::screenSize()));
    setAttribute(Qt::WA_NoSystemBackground);
}

void PageLoadingView::showOver(QWidget* host)
{
    const QSize screen = DeviceProfile::screenSize();
    auto* circle = new LoadingCircle(this);
    circle->setObjectName("loadingCircle");
    circle->setGeometry((screen.width() - circleSize) / 2, (screen.height() - circleSize) / 2, circleSize, circleSize);
    QList<QPixmap> frames;
    for (int i = 1; i <= 4; ++i)
        frames.append(ImageAssets::named(QStringLiteral("yemianloading0%1").arg(i)));
    circle->setAnimationImages(frames, cycleMs);
    circle->showFrame(0);
    circle->startAnimating();
    circle->show();

    Window* window = Window::current();
    if (host) {
        // Centred on the window, in the host's coordinates. The corner is worked out from the
        // sizes: a point centre rounds down on an even size and would put the view a point off.
        const QSize room = window ? window->size() : screen;
        const QPoint corner((room.width() - width()) / 2, (room.height() - height()) / 2);
        setParent(host);
        move(window ? host->mapFrom(window, corner) : corner);
        show();
        raise();
    } else {
        closesOnTap_ = true;
        move(0, 0);
        if (window)
            window->addOverlay(this);
    }
}

void PageLoadingView::mousePressEvent(QMouseEvent* event)
{
    // The clear overlay takes every touch meant for what lies below.
    event->accept();
}

void PageLoadingView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (closesOnTap_ && rect().contains(event->position().toPoint()))
        Q_EMIT tappedAway();
}

#include "PageLoadingView.moc"

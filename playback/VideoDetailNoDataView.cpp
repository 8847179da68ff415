/*
 * Shows a picture with a line of text below it. Both constructors choose the size, text, colour
 * and font, then hand over to build, which places the picture first because the text's position is
 * taken from its lower edge.
 */
#include "playback/VideoDetailNoDataView.h"

#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"

#include <QLabel>

VideoDetailNoDataView::VideoDetailNoDataView(const QRect& frame, const QString& videoState, QWidget* parent)
    : QWidget(parent), videoState_(videoState)
{
    build(frame, QSize(112, 83), "nodata", textForVideoState(videoState), Look::deepSlate, 19);
}

VideoDetailNoDataView::VideoDetailNoDataView(const QRect& frame, const QRect& imageFrame, const QString& imageName,
                                             QWidget* parent)
    : QWidget(parent)
{
    build(frame, imageFrame.size(), imageName, QStringLiteral("你还没有关注别人,快去发现有趣的人吧"), Look::slate, 14);
}

QString VideoDetailNoDataView::textForVideoState(const QString& videoState)
{
    static const QList<QPair<QString, QString>> texts{
        {"8", "视频未定义"}, {"6", "视频冻结"}, {"4", "视频隐藏"}, {"-1", "视频已删除"}, {"-3", "视频已过期"}};
    // States match as exact strings: "-1" gives 视频已删除, while an empty or unlisted one such as "5"
    // falls through to the load failure text.
    for (const auto& [state, text] : texts)
        if (state == videoState)
            return text;
    return QStringLiteral("视频加载失败");
}

void VideoDetailNoDataView::build(const QRect& frame, QSize imageSize, const QString& imageName, const QString& text,
                                  const QColor& textColor, int fontSize)
{
    setObjectName("VideoDetailNoDataView");
    setGeometry(frame);
    imageView_ = new QLabel(this);
    imageView_->setObjectName("imageView");
    imageView_->setScaledContents(true);
    Look::setPicture(imageView_, imageName);
    // Centred on the view's centre as its host sees it: the middle, as hosts place it at the origin.
    const QPointF centre = QRectF(frame).center();
    // For a frame of 375 by 600 at the origin the centre is 187.5, 300, so a 112 by 83 picture is
    // asked to start at 131.5, 258.5.
    imageView_->setGeometry(
        Look::frame(QRectF(centre.x() - imageSize.width() / 2.0, centre.y() - imageSize.height() / 2.0,
                           imageSize.width(), imageSize.height())));
    // QRect's bottom is one short of the real edge, hence the 1; the text starts 13 below that
    // edge and is centred on the screen's width, not the frame's.
    textLabel_ =
        Look::label(this, "textLabel",
                    QRectF(0, imageView_->geometry().bottom() + 1 + 13, DeviceProfile::screenSize().width(), 20),
                    textColor, fontSize, Qt::AlignCenter);
    textLabel_->setText(text);
}

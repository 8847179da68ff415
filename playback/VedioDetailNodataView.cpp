/*
 * Lays out a picture with one line of text under it. Both constructors only choose the picture,
 * text, colour and font size and leave the rest to build, which makes the two labels once.
 */
#include "playback/VedioDetailNodataView.h"

#include "platform/ui/DeviceProfile.h"
#include "playback/PlaybackLook.h"

#include <QLabel>

VedioDetailNodataView::VedioDetailNodataView(const QRect& frame, const QString& vedioType, QWidget* parent)
    : QWidget(parent), vedioType_(vedioType)
{
    build(frame, QSize(112, 83), "nodata", textForVedioType(vedioType), "#2f3437", 19);
}

VedioDetailNodataView::VedioDetailNodataView(const QRect& frame, const QRect& imageFrame, const QString& imageName,
                                             QWidget* parent)
    : QWidget(parent)
{
    // vedioType_ stays empty in this form, and the position inside imageFrame is not used.
    build(frame, imageFrame.size(), imageName, QStringLiteral("你还没有关注别人,快去发现有趣的人吧"), "#8497a2", 14);
}

QString VedioDetailNodataView::textForVedioType(const QString& vedioType)
{
    // Compared as exact text, so "-1" gives the deleted message, while "-2", an empty state or any
    // other value falls through to the loading failure below.
    static const QList<QPair<QString, QString>> texts{
        {"8", "视频未定义"}, {"6", "视频冻结"}, {"4", "视频隐藏"}, {"-1", "视频已删除"}, {"-3", "视频已过期"}};
    for (const auto& [state, text] : texts)
        if (state == vedioType)
            return text;
    return QStringLiteral("视频加载失败");
}

void VedioDetailNodataView::build(const QRect& frame, QSize imageSize, const QString& imageName, const QString& text,
                                  const QString& hexColor, int fontSize)
{
    setObjectName("VedioDetailNodataView");
    setGeometry(frame);
    imageView_ = new QLabel(this);
    imageView_->setObjectName("imageView");
    imageView_->setScaledContents(true);
    PlaybackLook::setPicture(imageView_, imageName);
    // Centred on the view's centre as its host sees it: the middle, as hosts place it at the origin.
    const QPointF centre = QRectF(frame).center();
    // A frame of 375 by 200 at the origin has its centre at 187.5, 100, so a picture of 112 by 83
    // starts at 131.5, 58.5 before PlaybackLook::frame converts it.
    imageView_->setGeometry(PlaybackLook::frame(QRectF(centre.x() - imageSize.width() / 2.0,
                                                       centre.y() - imageSize.height() / 2.0, imageSize.width(),
                                                       imageSize.height())));
    // Starts 13 below the picture, as bottom() + 1 is its true lower edge. The line is as wide as
    // the screen and not the frame, so it is centred under the picture when the view spans the
    // screen.
    textLabel_ = PlaybackLook::label(this, "textLabel",
                                     QRectF(0, imageView_->geometry().bottom() + 1 + 13,
                                            DeviceProfile::screenSize().width(), 20),
                                     hexColor, fontSize, Qt::AlignCenter);
    textLabel_->setText(text);
}

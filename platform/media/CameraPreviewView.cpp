/*
 * Keeps the latest picture and repaints it over black whenever it is replaced.
 */
#include "platform/media/CameraPreviewView.h"

#include <QPainter>

CameraPreviewView::CameraPreviewView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cameraPreview"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Allowed only because paintEvent fills the whole rectangle first; Qt no longer clears the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CameraPreviewView::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void CameraPreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (picture_.isNull())
        return;
    const QSize covered = picture_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    // A 400x300 picture in a 100x100 view scales to 133x100 and starts at x = -16, so both sides
    // are cropped.
    const QRect target(QPoint((width() - covered.width()) / 2, (height() - covered.height()) / 2), covered);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}

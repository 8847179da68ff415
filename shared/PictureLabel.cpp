/*
 * Builds a QLabel that stretches its picture to the frame; an empty image name leaves it blank for
 * later.
 */
#include "shared/PictureLabel.h"

#include "core/ui/Look.h"

QLabel* PictureLabel::make(QWidget* parent, const QString& name, const QRect& frame, const QString& image)
{
    auto* view = new QLabel(parent);
    view->setObjectName(name);
    view->setGeometry(frame);
    view->setScaledContents(true);
    if (!image.isEmpty())
        Look::setPicture(view, image);
    return view;
}

/*
 * Holds back a label's picture until its first paint: attach installs a filter, parented to the
 * label, that sets the picture on the first Paint event, then removes and frees itself.
 */
#include "core/ui/PictureOnFirstPaint.h"

#include "core/ui/Look.h"

#include <QEvent>
#include <QLabel>

PictureOnFirstPaint::PictureOnFirstPaint(QLabel* label, const QString& name) : QObject(label), name_(name) {}

void PictureOnFirstPaint::attach(QLabel* label, const QString& name)
{
    label->setProperty("imageName", name);
    label->installEventFilter(new PictureOnFirstPaint(label, name));
}

bool PictureOnFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        auto* label = static_cast<QLabel*>(watched);
        label->removeEventFilter(this);
        // Set before the label paints, so this very paint shows the picture.
        Look::setPicture(label, name_);
        // Deferred, because this object is still inside its own eventFilter.
        deleteLater();
    }
    return false;
}

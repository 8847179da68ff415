#include "qa/RowOpacity.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

void RowOpacity::set(QWidget* row, double opacity)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(row);
        row->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
    // Full strength needs no effect at all.
    effect->setEnabled(opacity < 1);
}

double RowOpacity::of(const QWidget* row)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect());
    return effect && effect->isEnabled() ? effect->opacity() : 1.0;
}

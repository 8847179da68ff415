/*
 * Keeps a recycled view's selection; setSelected() records it and schedules a repaint, ignoring
 * `animated`.
 */
#include "platform/ui/ReusableView.h"

ReusableView::ReusableView(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), reuseIdentifier_(reuseIdentifier)
{
}

void ReusableView::setSelected(bool selected, bool animated)
{
    Q_UNUSED(animated);
    selected_ = selected;
    update();
}

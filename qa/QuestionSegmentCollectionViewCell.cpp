#include "qa/QuestionSegmentCollectionViewCell.h"

#include "core/ui/Look.h"
#include "qa/QuestionSegmentModel.h"

#include <QMouseEvent>

namespace {
constexpr int badgeHeight = 14;
constexpr int markHeight = 2;
}

QuestionSegmentCollectionViewCell::QuestionSegmentCollectionViewCell(QWidget* parent) : QWidget(parent)
{
    setObjectName("QuestionSegmentCollectionViewCell");
    title_ = Look::label(this, "questionTitleLabel", QRectF(), Look::darkGrey, 15, Qt::AlignCenter);
    mark_ = new QWidget(this);
    mark_->setObjectName("questionTypeView");
    Look::setFill(mark_, Look::blue);
    badge_ = Look::label(this, "redNewlabel", QRectF(0, 6, badgeHeight, badgeHeight), Qt::white, 9, Qt::AlignCenter);
    Look::setPanel(badge_, Look::coral, badgeHeight / 2);
    badge_->hide();
}

void QuestionSegmentCollectionViewCell::setItem(const QuestionSegmentModel& item)
{
    title_->setText(item.questionTitle);
    mark_->setVisible(item.selected);
    const int count = item.numberNewType.toInt();
    badge_->setVisible(count > 0);
    badge_->setText(count >= 100 ? QStringLiteral("...") : QString::number(count));
    badge_->resize(count < 10 ? 14 : 18, badgeHeight);
    resizeEvent(nullptr);
}

void QuestionSegmentCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    title_->setGeometry(0, 0, width(), height() - markHeight);
    mark_->setGeometry(width() / 4, height() - markHeight, width() / 2, markHeight);
    badge_->move(width() / 2 + 24, badge_->y());
}

void QuestionSegmentCollectionViewCell::mouseReleaseEvent(QMouseEvent* event)
{
    // A release away from the cell is its strip's, which took the press.
    const bool inside = rect().contains(event->position().toPoint());
    event->setAccepted(inside);
    if (inside)
        Q_EMIT tapped();
}

#include "qa/QuestionSegmentView.h"

#include "core/ui/Look.h"
#include "platform/services/MessagingClient.h"
#include "qa/QuestionSegmentCollectionViewCell.h"

namespace {
constexpr int segmentPrivateConversation = 1;

QString unreadText(const QString& kind)
{
    if (kind.isEmpty())
        return QStringLiteral("0");
    const int count = MessagingClient::shared().getUnreadCount(segmentPrivateConversation, kind);
    return QString::number(qMax(0, count));
}
}

QuestionSegmentView::QuestionSegmentView(QWidget* parent) : QWidget(parent)
{
    setObjectName("QuestionSegmentView");
}

QString QuestionSegmentView::kindOf(int index) const
{
    if (items_.size() == 2)
        return index == 0 ? QStringLiteral("pmsgvipansweruser") : QString();
    if (index == 0)
        return QStringLiteral("pmsgvipreceivequestion");
    return index == 1 ? QStringLiteral("pmsgvipanswervip") : QString();
}

void QuestionSegmentView::createSegments(const QStringList& titles, int questionType)
{
    selected_ = titles.size() == 3 ? qBound(0, questionType, 2) : 0;
    for (int i = 0; i < titles.size(); ++i)
        items_.append({titles.at(i), i == selected_, QString()});
    for (int i = 0; i < items_.size(); ++i) {
        items_[i].numberNewType = unreadText(kindOf(i));
        auto* cell = new QuestionSegmentCollectionViewCell(this);
        // Equal widths that fill the bar, with no gap between them.
        const int left = width() * i / int(items_.size());
        cell->setGeometry(left, 0, width() * (i + 1) / int(items_.size()) - left, itemHeight);
        connect(cell, &QuestionSegmentCollectionViewCell::tapped, this, [this, i]() { selectSegment(i); });
        cell->show();
        cells_.append(cell);
    }
    Look::setBackground(this, Look::pageGrey);
    reloadSegments();
}

void QuestionSegmentView::selectSegment(int index)
{
    if (index < 0 || index >= items_.size())
        return;
    if (index != selected_)
        leave(selected_);
    selected_ = index;
    for (int i = 0; i < items_.size(); ++i)
        items_[i].selected = i == index;
    reloadSegments();
    if (auto* delegate = delegate_.get())
        delegate->selectQuestionSegment(items_.at(index), index);
}

void QuestionSegmentView::leave(int index)
{
    if (const QString kind = kindOf(index); !kind.isEmpty())
        MessagingClient::shared().clearMessagesUnreadStatus(segmentPrivateConversation, kind);
    items_[index].numberNewType = QStringLiteral("0");
}

void QuestionSegmentView::reloadSegments()
{
    for (int i = 0; i < cells_.size(); ++i)
        cells_.at(i)->setItem(items_.at(i));
}

#pragma once

#include "core/shell/WeakDelegate.h"
#include "qa/QuestionSegmentModel.h"
#include "qa/QuestionSegmentViewDelegate.h"

#include <QList>
#include <QWidget>

class QuestionSegmentCollectionViewCell;

// The tab bar of the user's own Q&A screen, two or three tabs of equal width filling the bar
// (问我的, 我问的, 围观的; or 我问的, 围观的 for users who take no questions). A tab's badge is
// the messaging client's unread count of its notice kind; leaving the tab clears that count.
class QuestionSegmentView : public QWidget {
    Q_OBJECT
public:
    static constexpr int itemHeight = 45;

    explicit QuestionSegmentView(QWidget* parent = nullptr);

    void setDelegate(QuestionSegmentViewDelegate* delegate) { delegate_.set(delegate); }
    // Builds the tabs, once: `questionType` 0 or 1 chooses the first or second of three; with
    // two titles the first is chosen.
    void createSegments(const QStringList& titles, int questionType);
    // A tab chosen by the user.
    void selectSegment(int index);

    QList<QuestionSegmentModel>& segmentArray() { return items_; }
    QuestionSegmentCollectionViewCell* cell(int index) const { return cells_.value(index); }
    // Draws the tabs from their items again.
    void reloadSegments();

private:
    // The notice kind whose unread count tab `index` shows, "" for none.
    QString kindOf(int index) const;
    void leave(int index);

    QList<QuestionSegmentModel> items_;
    QList<QuestionSegmentCollectionViewCell*> cells_;
    int selected_ = 0;
    WeakDelegate<QuestionSegmentViewDelegate> delegate_;
};

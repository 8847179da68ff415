#pragma once

#include <QLabel>
#include <QWidget>

struct QuestionSegmentModel;

// One tab of the Q&A tab bar: its title, the mark under the chosen one, and a round red badge
// with the unread count ("..." from 100 on).
class QuestionSegmentCollectionViewCell : public QWidget {
    Q_OBJECT
public:
    explicit QuestionSegmentCollectionViewCell(QWidget* parent = nullptr);

    void setItem(const QuestionSegmentModel& item);

    QLabel* questionTitleLabel() const { return title_; }
    QWidget* questionTypeView() const { return mark_; }
    QLabel* redNewlabel() const { return badge_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

Q_SIGNALS:
    void tapped();

private:
    QLabel* title_;
    QWidget* mark_;
    QLabel* badge_;
};

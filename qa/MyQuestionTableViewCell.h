#pragma once

#include "core/shell/WeakDelegate.h"
#include "platform/ui/TableViewCell.h"
#include "qa/MyQuestionTableViewCellDelegate.h"

#include <QLabel>
#include <QPushButton>

class MyQuestionModel;

// A row of the user's own questions (kind 1: the star asked, the state and the asker's
// countdown) or of the answers the user watched (kind 2: the answerer, the cover and the
// answer's time). A reused row is drawn afresh for its kind.
class MyQuestionTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("MyQuestionTableViewCell");
    enum Kind { MyQuestions = 1, WatchedAnswers = 2 };

    explicit MyQuestionTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setDelegate(MyQuestionTableViewCellDelegate* delegate) { delegate_.set(delegate); }
    void setQuestion(const MyQuestionModel& model, int kind, const IndexPath& path);

    QLabel* myQuestionNameLabel() const { return name_; }
    QLabel* myQuestionDavImgView() const { return star_; }
    QLabel* myQuestionLockImgView() const { return lock_; }
    QLabel* questionTitleLabel() const { return title_; }
    QLabel* myQuestionTimeLabel() const { return time_; }
    QLabel* waitLabel() const { return state_; }
    QLabel* videoImageView() const { return cover_; }
    QLabel* videoPlayImgView() const { return play_; }
    QPushButton* personButton() const { return person_; }
    // The heights of the title block: the question's measured height (at least 16) and 15 points
    // below it, none below an expired question, which shows no time.
    int titleHeight() const { return titleHeight_; }
    int titleBottomHeight() const { return titleBottomHeight_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setHiddenWithType(int kind);
    void fillMyQuestion(const MyQuestionModel& model);
    void fillWatchedAnswer(const MyQuestionModel& model);
    void setTitleBlock(qreal textHeight, bool timeShown);
    void layoutRow();

    QLabel* avatar_;
    QLabel* name_;
    QLabel* star_;
    QLabel* lock_;
    QLabel* title_;
    QLabel* time_;
    QLabel* state_;
    QLabel* cover_;
    QWidget* coverFrame_;
    QLabel* play_;
    QPushButton* person_;
    int titleHeight_ = 16;
    int titleBottomHeight_ = 15;
    IndexPath indexPath_;
    QString fullName_;
    WeakDelegate<MyQuestionTableViewCellDelegate> delegate_;
};

#pragma once

#include "core/shell/WeakDelegate.h"
#include "platform/ui/TableViewCell.h"
#include "qa/AskMeTableViewCellDelegate.h"

#include <QLabel>
#include <QPushButton>

class AnswerDrafts;
class MyQuestionModel;

// A question put to the signed-in user: the asker, the question, its deadline and the answer
// button, whose look follows a stored answer draft of the question, else the question's state.
class AskMeTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("AskMeTableViewCell");

    explicit AskMeTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setDelegate(AskMeTableViewCellDelegate* delegate) { delegate_.set(delegate); }
    // Reads the drafts box for the question's answer draft.
    void setQuestion(const MyQuestionModel& model, const IndexPath& path);
    // Takes the answer draft from drafts the list has read already.
    void setQuestion(const MyQuestionModel& model, const IndexPath& path, const AnswerDrafts& drafts);

    QLabel* questionLockImgView() const { return lock_; }
    QLabel* daVimageView() const { return star_; }
    QLabel* questionTimeLabel() const { return time_; }
    QPushButton* answerBtn() const { return answerBtn_; }
    QLabel* uploadFailedLabel() const { return draftState_; }
    QPushButton* homePageBtn() const { return homePageBtn_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setAnswerButton(const MyQuestionModel& model, const AnswerDrafts& drafts);
    void tell(QPushButton* button);

    QLabel* avatar_;
    QLabel* name_;
    QLabel* star_;
    QLabel* lock_;
    QLabel* content_;
    QLabel* time_;
    QPushButton* answerBtn_;
    QLabel* draftState_;
    QPushButton* homePageBtn_;
    IndexPath indexPath_;
    WeakDelegate<AskMeTableViewCellDelegate> delegate_;
};

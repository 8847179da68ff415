#pragma once

#include "core/model/QuestionDetailModel.h"
#include "core/shell/WeakDelegate.h"
#include "platform/ui/TableViewCell.h"
#include "qa/QuestionDetailTableViewCellDelegate.h"

#include <QLabel>

// The one row of the question detail: the asker and the question, the answerer with title,
// note and counts, the answer's square cover with the play icon and the pay state badge, the
// onlookers and the answer's time. The video area hosts the player.
class QuestionDetailTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("detailViewCell");

    explicit QuestionDetailTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setDelegate(QuestionDetailTableViewCellDelegate* delegate) { delegate_.set(delegate); }
    // Fills the row; empty counts become "0" in the record itself.
    void setDetail(QuestionDetailModel& model);
    // The row's height for that record on a screen `width` wide.
    static qreal heightFor(const QuestionDetailModel& model, int width);

    QWidget* videoView() const { return videoArea_; }
    QLabel* privateImage() const { return lock_; }
    QLabel* moneyNum() const { return price_; }
    QLabel* questionNum() const { return answerCount_; }
    QLabel* onlookersLabel() const { return onlookers_; }
    QLabel* videoStateIcon() const { return stateBadge_; }
    QLabel* dateTime() const { return date_; }
    QLabel* questionLabel() const { return question_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Layout {
        int questionTop;
        int questionHeight;
        int answererTop;
        int noteHeight;
        int coverTop;
        int height;
    };
    static Layout layoutFor(const QString& question, const QString& note, int width);
    void layoutRow();
    void setStateBadge();
    QLabel* tappable(QLabel* label, std::function<QString()> userId);

    QLabel* askerAvatar_;
    QLabel* askerName_;
    QLabel* askerStar_;
    QLabel* lock_;
    QLabel* price_;
    QLabel* tag_;
    QLabel* question_;
    QWidget* line_;
    QLabel* answererAvatar_;
    QLabel* answererName_;
    QLabel* answererStar_;
    QLabel* gender_;
    QLabel* answerCount_;
    QLabel* title_;
    QLabel* note_;
    QString questionText_;
    QString noteText_;
    QWidget* videoArea_;
    QLabel* cover_;
    QLabel* playIcon_;
    QLabel* stateBadge_;
    QLabel* onlookers_;
    QLabel* date_;
    QString askerId_;
    QString answererId_;
    WeakDelegate<QuestionDetailTableViewCellDelegate> delegate_;
};

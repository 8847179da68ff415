#pragma once

#include "core/shell/WeakDelegate.h"
#include "platform/ui/TableViewCell.h"
#include "shared/QuestionTableViewCellDelegate.h"

#include <QLabel>

class QuestionListModel;
class VideoListModel;

// A row of the Q&A lists, shown by the following feed and the person page too: the star who
// answered (avatar, name, star badge, title), the question, the answer's cover with a play
// icon and the pay badge, the onlookers and the answer's age, and a lock for a private
// question. Taps on the avatar, name and cover go to the delegate; the row decides nothing.
class QuestionTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("diviQustion");
    static constexpr int coverHeight = 92;

    explicit QuestionTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setDelegate(QuestionTableViewCellDelegate* delegate) { delegate_.set(delegate); }
    void setQuestion(const QuestionListModel& model, const IndexPath& path);
    // An answered question of the following feed: its onlookers as the server counts them, and
    // no lock (the feed shows only what its viewer may watch).
    void setItem(const VideoListModel& item, const IndexPath& path);

    QLabel* questionLabel() const { return question_; }
    QLabel* headImage() const { return headImage_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* starBadge() const { return starBadge_; }
    QLabel* vipdesc() const { return title_; }
    QLabel* iconImage() const { return cover_; }
    QLabel* videoPlayIcon() const { return playIcon_; }
    QLabel* payBadge() const { return payBadge_; }
    QLabel* numberLabel() const { return onlookers_; }
    QLabel* dateLabel() const { return age_; }
    QLabel* privateOrPuImage() const { return lock_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What a fill shows, from either kind of record.
    struct Shown {
        QString answererId;
        bool star = false;
        QString question;
        QString portrait;
        QString cover;
        QString name;
        QString title;
        QString onlookers;
        QString answerTime;
        bool locked = false;
    };
    void show(const Shown& shown, const IndexPath& path);
    void setPayBadge();
    void layoutRow();

    QLabel* headImage_;
    QLabel* name_;
    QLabel* starBadge_;
    QLabel* title_;
    QLabel* lock_;
    QLabel* question_;
    QString questionText_;
    QLabel* cover_;
    QLabel* playIcon_;
    QLabel* payBadge_;
    QLabel* onlookers_;
    QLabel* age_;
    QString selfUserId_;
    IndexPath indexPath_;
    WeakDelegate<QuestionTableViewCellDelegate> delegate_;
};

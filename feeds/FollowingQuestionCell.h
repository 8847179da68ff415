#pragma once

#include "core/shell/WeakDelegate.h"
#include "feeds/FollowingQuestionCellDelegate.h"
#include "platform/ui/TableViewCell.h"

class ImageView;
class QLabel;
class VideoListModel;

// An answered question in the following feed: the star who answered (avatar, name, star
// badge, title), the question, the answer's cover with a play mark, the onlookers ("围观：" and
// the count as the server sends it) and the answer's age. Taps go to the delegate.
class FollowingQuestionCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("diviQustion");
    static constexpr int coverHeight = 92;

    explicit FollowingQuestionCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setDelegate(FollowingQuestionCellDelegate* delegate) { delegate_.set(delegate); }
    void setItem(const VideoListModel& item, const IndexPath& path);

    // The question's height in a row of that width, and the row's height around it.
    static qreal questionHeight(const QString& text, int width);
    static qreal rowHeight(qreal questionHeight);

    ImageView* avatar() const { return headImage_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* starBadge() const { return starBadge_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* questionLabel() const { return question_; }
    ImageView* cover() const { return cover_; }
    QLabel* onlookersLabel() const { return onlookers_; }
    QLabel* ageLabel() const { return age_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRow();
    void personTapped();

    ImageView* headImage_;
    QLabel* name_;
    QLabel* starBadge_;
    QLabel* title_;
    QLabel* question_;
    ImageView* cover_;
    QLabel* onlookers_;
    QLabel* age_;
    QString answererId_;
    IndexPath indexPath_;
    WeakDelegate<FollowingQuestionCellDelegate> delegate_;
};

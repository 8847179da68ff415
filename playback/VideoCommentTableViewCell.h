#pragma once

#include "core/shell/WeakDelegate.h"
#include "platform/ui/TableViewCell.h"
#include "playback/VideoCommentTableViewCellDelegate.h"

class CommentInfoModel;
class QLabel;

// A comment of the detail screen: avatar with star badge, name, relative time and the text,
// mentions and reply prefixes in the accent colour. A tap on the avatar opens the commenter.
class VideoCommentTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr auto reuseIdentifier = "vedioCommet";
    static constexpr int textTop = 36;

    explicit VideoCommentTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    // The kind and the index path are the list's; the row needs only the record.
    void setValueForCell(const CommentInfoModel& model, const QString& commentState, const IndexPath& indexPath);
    void setDelegate(VideoCommentTableViewCellDelegate* delegate) { delegate_.set(delegate); }

    QString userID() const { return userID_; }
    QLabel* headImage() const { return headImage_; }
    QLabel* nickName() const { return nickName_; }
    QLabel* vipImage() const { return vipImage_; }
    QLabel* commentTime() const { return commentTime_; }
    QLabel* commentText() const { return commentText_; }

    // The rich text of a comment on the video with its mentions coloured, every run escaped.
    static QString mentionHtml(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString breakable(const QString& text) const;
    WeakDelegate<VideoCommentTableViewCellDelegate> delegate_;
    QString userID_;
    QLabel* headImage_;
    QLabel* nickName_;
    QLabel* vipImage_;
    QLabel* commentTime_;
    QLabel* commentText_;
};

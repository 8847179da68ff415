#pragma once

#include "core/shell/WeakDelegate.h"
#include "feeds/FollowingFeedCellDelegate.h"
#include "platform/ui/TableViewCell.h"

class ImageView;
class QLabel;
class QPushButton;
class VideoListModel;

// A video row of the following feed: the uploader's avatar, star badge, name and publish time,
// the description, the square video area with the cover (the feed puts its player there) and a
// tool bar with like, comments, gifts and share. Its height follows the description.
class FollowingFeedCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("focusCell");
    enum ToolTag { LikeTag = 1000, CommentsTag = 1001, GiftsTag = 1002, ShareTag = 1003 };

    explicit FollowingFeedCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setDelegate(FollowingFeedCellDelegate* delegate) { delegate_.set(delegate); }
    // The feed always lets the avatar and the header row open pages.
    void setItem(const IndexPath& path, const VideoListModel& item, bool headerOpensPages);

    // The description's height in a row of that width (measured once per item by the feed).
    static qreal descriptionHeight(const QString& text, int width);
    // The row's height for a measured description.
    static qreal rowHeight(qreal descriptionHeight, int width);
    // Counts up to 99999 as they are, from 100000 on in units of ten thousand ("10.0万").
    static QString countText(const QString& count);

    QWidget* headView() const { return headView_; }
    ImageView* avatar() const { return headIma_; }
    QLabel* starBadge() const { return vipImage_; }
    QLabel* nameLabel() const { return nameLabel_; }
    QLabel* dateLabel() const { return dateTime_; }
    QLabel* descriptionLabel() const { return descLabel_; }
    QWidget* videoView() const { return videoView_; }
    ImageView* cover() const { return imgView_; }
    QPushButton* toolButton(int tag) const;
    IndexPath indexPath() const { return indexPath_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolBar();
    void layoutRow();
    void toolTapped(int tag);
    void enterPerson(FollowingFeedCellDelegate::Place place);

    QWidget* headView_;
    ImageView* headIma_;
    QLabel* vipImage_;
    QLabel* nameLabel_;
    QLabel* dateTime_;
    QLabel* descLabel_;
    QString description_;
    QWidget* videoView_;
    ImageView* imgView_;
    QWidget* toolView_;
    QList<QPushButton*> tools_;
    IndexPath indexPath_;
    bool opensFromHeader_ = false;
    WeakDelegate<FollowingFeedCellDelegate> delegate_;
};

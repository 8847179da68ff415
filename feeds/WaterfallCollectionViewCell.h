#pragma once

#include "core/model/VideoListModel.h"
#include "platform/ui/CollectionViewCell.h"

class ImageView;
class QLabel;

// What the three waterfall cells share: rounded corners with a thin grey border, the square
// cover at the top, and (for videos and questions) the uploader's round avatar with the star
// badge and the name, both of which open the uploader's page. A fill sets every part again, so
// nothing of an earlier item stays in a reused cell; the parts are laid out for the item's
// measured text height whenever the cell has its size.
class WaterfallCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr qreal cornerRadius = 5;

    ImageView* videoCoverImage() const { return cover_; }
    ImageView* headImage() const { return headImage_; }
    ImageView* vipImage() const { return vipImage_; }
    QLabel* nameLabel() const { return nameLabel_; }
    // The measured text height the cell was last laid out for.
    float textHeight() const { return textHeight_; }

protected:
    WaterfallCollectionViewCell(const QString& identifier, QWidget* parent);

    // Avatar, star badge and name; the avatar's placeholder differs per kind.
    void addUserParts(const QString& avatarPlaceholder);
    void fillUser(const VideoListModel& item);
    // Cover, text height and background of a new item.
    void fillCommon(const VideoListModel& item, const QString& backgroundHex);
    virtual void layoutParts(qreal cellWidth) = 0;
    virtual void userTapped(const QString& userId) = 0;
    void relayout();

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    ImageView* cover_;
    ImageView* headImage_ = nullptr;
    ImageView* vipImage_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    float textHeight_ = 0;
    QString userId_;

private:
    void showName();

    QString avatarPlaceholder_;
    QString name_;
    QColor background_{Qt::white};
};

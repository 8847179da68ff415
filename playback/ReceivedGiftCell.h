#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>

class ReceivedGiftModel;

// A row of the received-gifts list: the giver's avatar (star badge for stars) and name, which
// gift was sent and its picture, how long ago, and the video's cover on the right.
class ReceivedGiftCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("gift");

    explicit ReceivedGiftCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setReceiveGiftModel(const ReceivedGiftModel& model);

    // The name's width on a screen `screenWidth` wide, for a name measured `nameWidth` and a
    // send text measured `sendTypeWidth`: what is left beside the send text when the name is too
    // long, otherwise the name with 10 points to spare.
    static qreal nameLabelWidth(qreal nameWidth, qreal sendTypeWidth, qreal screenWidth);

    QLabel* iconImage() const { return iconImage_; }
    QLabel* nameLabel() const { return nameLabel_; }
    qreal gifUserNameLabelWidth() const { return nameWidth_; }
    QLabel* sendTypeLabel() const { return sendTypeLabel_; }
    QLabel* giftIconImage() const { return giftIconImage_; }
    QLabel* timeLabel() const { return timeLabel_; }
    QLabel* coverImage() const { return coverImage_; }
    QLabel* daImageView() const { return daImageView_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int nameGap = 4;
    void relayout();

    QLabel* iconImage_;
    QLabel* nameLabel_;
    QLabel* sendTypeLabel_;
    QLabel* giftIconImage_;
    QLabel* timeLabel_;
    QLabel* coverImage_;
    QLabel* daImageView_;
    qreal nameWidth_ = 0;
};

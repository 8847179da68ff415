#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>

class VideoListModel;

// A row of the likes-given list: the video's cover, a name and how long ago it was liked.
class LikeGivenCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("face");

    explicit LikeGivenCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setLikeItem(const VideoListModel& model);

    QLabel* iconImage() const { return iconImage_; }
    QLabel* receiveFaceLabel() const { return receiveFaceLabel_; }
    QLabel* timeLabel() const { return timeLabel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* iconImage_;
    QLabel* receiveFaceLabel_;
    QLabel* timeLabel_;
};

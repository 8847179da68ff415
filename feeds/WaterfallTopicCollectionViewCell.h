#pragma once

#include "feeds/WaterfallCollectionViewCell.h"

// A special topic of the waterfalls: cover, title and works count on the topic's own colour.
// It has no tappable parts of its own.
class WaterfallTopicCollectionViewCell : public WaterfallCollectionViewCell {
    Q_OBJECT
public:
    static const QString reuseIdentifier;

    explicit WaterfallTopicCollectionViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setTopicItem(const VideoListModel& item);

    QLabel* activityTitle() const { return activityTitle_; }
    QLabel* worksLabel() const { return worksLabel_; }

protected:
    void layoutParts(qreal cellWidth) override;
    void userTapped(const QString&) override {}

private:
    QLabel* activityTitle_;
    QLabel* worksLabel_;
};

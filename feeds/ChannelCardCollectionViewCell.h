#pragma once

#include "core/model/ChannelModel.h"
#include "platform/ui/CollectionViewCell.h"

class ImageView;
class QLabel;

// One channel card of the editor: its picture and title, grey for the two fixed channels.
class ChannelCardCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static const QString reuseIdentifier;

    explicit ChannelCardCollectionViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void setPageToolValue(const ChannelModel& channel);

    ImageView* toolImage() const { return toolImage_; }
    QLabel* myLabel() const { return myLabel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageView* toolImage_;
    QLabel* myLabel_;
};

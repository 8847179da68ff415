#include "people/LikeGivenCell.h"

#include "core/model/VideoListModel.h"
#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "shared/PublishTime.h"

LikeGivenCell::LikeGivenCell(const QString& identifier, QWidget* parent) : TableViewCell(identifier, parent)
{
    setObjectName("LikeGivenCell");
    iconImage_ = new QLabel(this);
    iconImage_->setObjectName("iconImage");
    iconImage_->setGeometry(10, 8, 44, 44);
    iconImage_->setScaledContents(true);
    Look::clipCorners(iconImage_, 5);
    receiveFaceLabel_ = Look::label(this, "receiveFaceLabel", QRectF(64, 12, 0, 17), Look::ink, 14);
    receiveFaceLabel_->setTextFormat(Qt::PlainText);
    timeLabel_ = Look::label(this, "timeLabel", QRectF(64, 35, 0, 14), Look::hintGrey, 11);
}

void LikeGivenCell::setLikeItem(const VideoListModel& model)
{
    ImageLoader::shared().setImage(iconImage_, model.video_cover_uri.text(),
                                   ImageAssets::named(QStringLiteral("avatar_default")));
    receiveFaceLabel_->setText(model.user_name.text());
    timeLabel_->setText(PublishTime::relative(model.send_time.text()));
}

void LikeGivenCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    const int textWidth = qMax(0, width() - 74);
    receiveFaceLabel_->resize(textWidth, receiveFaceLabel_->height());
    timeLabel_->resize(textWidth, timeLabel_->height());
}

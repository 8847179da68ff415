/*
 * Fills and lays out a topic cell, whose background colour comes from the item instead of being
 * white. The title is shown at its full measured height with no line cap, and the works count sits
 * below it, so both depend on textHeight_ being current when relayout() runs.
 */
#include "feeds/WaterfallTopicCollectionViewCell.h"

#include "core/ui/Look.h"
#include "feeds/WaterfallMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextWrap.h"

const QString WaterfallTopicCollectionViewCell::reuseIdentifier = QStringLiteral("homeSpecial");

WaterfallTopicCollectionViewCell::WaterfallTopicCollectionViewCell(const QString& identifier, QWidget* parent)
    : WaterfallCollectionViewCell(identifier, parent)
{
    setObjectName("waterfallTopicCell");
    activityTitle_ = Look::label(this, "activityTitle", {}, Look::white, WaterfallMetrics::textFontSize,
                                 Qt::AlignLeft | Qt::AlignTop);
    worksLabel_ = Look::label(this, "worksLabel", {}, Look::white, 12);
    QPalette palette = worksLabel_->palette();
    palette.setColor(QPalette::WindowText, Look::faintWhite);
    worksLabel_->setPalette(palette);
}

void WaterfallTopicCollectionViewCell::setTopicItem(const VideoListModel& item)
{
    fillCommon(item, item.background_color.text());
    TextWrap::show(activityTitle_, item.activity_note.text());
    worksLabel_->setText(QStringLiteral("作品：%1").arg(WaterfallMetrics::countText(item.video_count)));
    relayout();
}

void WaterfallTopicCollectionViewCell::layoutParts(qreal cw)
{
    const qreal t = textHeight_;
    cover_->setGeometry(Look::frame({0, 0, cw, cw}));
    activityTitle_->setGeometry(Look::frame({10, cw + 10, cw - 20, t}));
    activityTitle_->setVisible(t > 0);
    // Starts 10 below the title and ends at cw + 34 + t, which leaves 10 of the 44 that
    // WaterfallMetrics::fixedPart() adds for a topic.
    worksLabel_->setGeometry(Look::frame({10, cw + 20 + t, cw - 20, 14}));
}

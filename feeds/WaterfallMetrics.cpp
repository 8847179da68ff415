/*
 * Turns an item's text and kind into the two parts of its height, and counts into short texts. The
 * text part is measured with the same 20-point margin the cells leave around their labels, and the
 * fixed part mirrors what their layoutParts() place around the text, so a change in either place
 * needs the other.
 */
#include "feeds/WaterfallMetrics.h"

#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"

namespace {
qreal textWidth(qreal columnWidth)
{
    return columnWidth - 20;
}

float heightAt(const QString& text, qreal fontSize, qreal columnWidth)
{
    // No text takes no room, and the cells hide a label whose height is 0.
    if (text.isEmpty())
        return 0;
    return float(SharedHelpers::textSize(text, Look::systemFont(fontSize), textWidth(columnWidth)).height());
}
}

float WaterfallMetrics::lineCap(qreal columnWidth, qreal fontSize)
{
    // The sample is two characters, short enough for one line, so its height is a line's height;
    // at 17 a line the cap is 85.
    return 5 * heightAt(QStringLiteral("啵球"), fontSize, columnWidth);
}

float WaterfallMetrics::textHeight(const QString& text, qreal columnWidth)
{
    return heightAt(text, textFontSize, columnWidth);
}

float WaterfallMetrics::itemTextHeight(const VideoListModel& item, qreal columnWidth, float lineCap, bool asVideo)
{
    const VideoListModel::Kind kind = asVideo ? VideoListModel::Kind::Video : item.kind();
    switch (kind) {
    case VideoListModel::Kind::Video:
        return qMin(textHeight(item.video_note.text(), columnWidth), lineCap);
    case VideoListModel::Kind::SpecialTopic:
        return textHeight(item.activity_note.text(), columnWidth);
    case VideoListModel::Kind::Question:
        break;
    }
    return textHeight(item.question_text.text(), columnWidth);
}

float WaterfallMetrics::fixedPart(VideoListModel::Kind kind, qreal columnWidth)
{
    switch (kind) {
    case VideoListModel::Kind::Video:
        // The square cover, then 80: the video cell's avatar ends 69 below cover and text, leaving
        // 11 at the bottom. The topic's 44 and the question's 60 leave 10 and 11 in the same way.
        return float(columnWidth + 80);
    case VideoListModel::Kind::SpecialTopic:
        return float(columnWidth + 44);
    case VideoListModel::Kind::Question:
        break;
    }
    return float(columnWidth + 60);
}

QString WaterfallMetrics::countText(const RecordValue& count)
{
    if (count.integerValue() <= 99999)
        return count.text();
    return QString::number(count.doubleValue() / 10000, 'f', 1) + QStringLiteral("万");
}

bool WaterfallMetrics::showsStarBadge(const RecordValue& userType)
{
    return userType.integerValue() >= 11;
}

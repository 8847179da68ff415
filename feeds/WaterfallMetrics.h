#pragma once

#include "core/model/VideoListModel.h"

#include <QString>

// The sizes and texts the waterfall lists share: the column width of a view, the five-line cap
// of a video's description, the text height of an item (measured once, while its reply is read,
// on the pool), the fixed part of each kind's height, and the count and star-badge rules.
class WaterfallMetrics {
public:
    static constexpr qreal textFontSize = 14;

    // Insets 10 + column + spacing 9 + column + insets 10 fill the view.
    static qreal columnWidth(qreal viewWidth) { return (viewWidth - 29) / 2; }
    // Five lines of text at `fontSize` within the text width of a column.
    static float lineCap(qreal columnWidth, qreal fontSize);
    // The wrapped height of `text` at 14 points within the text width; 0 for no text.
    static float textHeight(const QString& text, qreal columnWidth);
    // The item's measured text height: a video's description capped at `lineCap`, a topic's
    // title or a question's text in full. `asVideo` measures every item as a video.
    static float itemTextHeight(const VideoListModel& item, qreal columnWidth, float lineCap, bool asVideo);
    // The part of an item's height besides its text.
    static float fixedPart(VideoListModel::Kind kind, qreal columnWidth);

    // A count as shown: its own text up to 99999, from 100000 on tenths of ten thousand with
    // "万" (123456 shows "12.3万").
    static QString countText(const RecordValue& count);
    // A star (user type 11 or more) gets the badge; text that is no number does not.
    static bool showsStarBadge(const RecordValue& userType);
};

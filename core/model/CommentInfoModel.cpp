#include "core/model/CommentInfoModel.h"

#include "helpers/SharedHelpers.h"
#include "platform/ui/DeviceProfile.h"

#include <QFont>

namespace {
// The row's text font: the system font at 14 points.
QFont rowFont()
{
    QFont font;
    font.setPixelSize(14);
    return font;
}
}

QString CommentInfoModel::shownText() const
{
    if (isVideoComment())
        return comment_text.text();
    return QStringLiteral("回复@%1:%2").arg(commented_user_name.text(), comment_text.text());
}

void CommentInfoModel::measureCellHeight()
{
    cellHeight = SharedHelpers::setLabelWidth(shownText(), rowFont(),
                                          DeviceProfile::screenSize().width() - 75)
                     .height();
}

QList<QPair<qsizetype, qsizetype>> CommentInfoModel::mentionRanges(const QString& text)
{
    QList<QPair<qsizetype, qsizetype>> ranges;
    qsizetype offset = 0;
    for (const QString& piece : text.split(QLatin1Char(' '))) {
        if (piece.startsWith(QLatin1Char('@')))
            ranges.append({offset, piece.length()});
        offset += piece.length() + 1;
    }
    return ranges;
}

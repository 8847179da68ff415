/*
 * Composes the text shown for a comment and finds "@" mentions in a text by splitting it on single
 * spaces.
 */
#include "core/model/CommentInfoModel.h"

QString CommentInfoModel::shownText() const
{
    if (isVideoComment())
        return comment_text.text();
    return QStringLiteral("回复@%1:%2").arg(commented_user_name.text(), comment_text.text());
}

QList<QPair<qsizetype, qsizetype>> CommentInfoModel::mentionRanges(const QString& text)
{
    QList<QPair<qsizetype, qsizetype>> ranges;
    qsizetype offset = 0;
    for (const QString& piece : text.split(QLatin1Char(' '))) {
        if (piece.startsWith(QLatin1Char('@')))
            ranges.append({offset, piece.length()});
        // The 1 stands for the space that split removed: in "hi @bob" the mention starts at 2 + 1,
        // giving (3, 4).
        offset += piece.length() + 1;
    }
    return ranges;
}

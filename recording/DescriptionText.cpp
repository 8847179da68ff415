/*
 * Shapes description text, counting in UTF-16 units; fitting and cut both shorten through head, so
 * neither splits a surrogate pair.
 */
#include "recording/DescriptionText.h"

#include <QStringList>

QString DescriptionText::head(const QString& text, int units)
{
    if (units <= 0)
        return {};
    if (units >= text.size())
        return text;
    // Half a character would be sent as a broken one.
    if (text.at(units - 1).isHighSurrogate())
        --units;
    return text.left(units);
}

QString DescriptionText::fitting(const QString& replacement, int currentLength, int replacedLength)
{
    const int newLength = currentLength - replacedLength + int(replacement.size());
    if (newLength <= limit)
        return replacement;
    // With 195 units present and 10 inserted, newLength is 205 and room is 10 - 5 = 5. A text
    // already over the limit can make room negative, and head then returns nothing.
    const int room = int(replacement.size()) - (newLength - limit);
    return head(replacement, room);
}

QString DescriptionText::cut(const QString& text)
{
    return head(text, limit);
}

QString DescriptionText::counter(int length)
{
    return QStringLiteral("%1/%2").arg(qMax(limit - length, 0)).arg(limit);
}

QString DescriptionText::normalised(const QString& text)
{
    QString spaced = text;
    spaced.replace('\n', ' ');
    return spaced.split(' ', Qt::SkipEmptyParts).join(' ');
}

QString DescriptionText::withMentions(const QString& text, const QStringList& names)
{
    // One arg call fills both places, so a "%2" typed in the text is not taken for a placeholder.
    return QStringLiteral("%1@%2 ").arg(text, names.join(QStringLiteral(" @")));
}

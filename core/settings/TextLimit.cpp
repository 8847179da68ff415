/*
 * Shortens text to the limit, stepping back to a grapheme boundary where needed.
 */
#include "core/settings/TextLimit.h"

#include <QTextBoundaryFinder>

QString TextLimit::cut(const QString& text) const
{
    if (text.size() <= units_)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(units_);
    // With a limit of 3, "ab" and a two-unit emoji give "ab".
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return text.left(qMax(0, int(characters.position())));
}

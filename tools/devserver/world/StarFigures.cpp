/*
 * Counts a star's questions in one SQL pass and hands the three results over as text.
 */
#include "tools/devserver/world/StarFigures.h"

#include "tools/devserver/world/StateStore.h"

namespace {
// Answered, asked, onlookers; an open or expired question has no onlookers yet.
const char* const figures = "SUM(state = '10'), COUNT(*), SUM(CASE WHEN state = '10' THEN play_total ELSE 0 END)";

QVariantMap figuresFrom(const QVariantList& columns, int at)
{
    return {{"answer_total", QString::number(columns.value(at).toLongLong())},
            {"question_total", QString::number(columns.value(at + 1).toLongLong())},
            {"play_total", QString::number(columns.value(at + 2).toLongLong())}};
}
}

QVariantMap StarFigures::of(const QString& star) const
{
    const auto found =
        store_.rows(QStringLiteral("SELECT %1 FROM questions WHERE star = ?").arg(QLatin1String(figures)), {star});
    // The aggregate yields a row even for a star without questions; its sums are then NULL, which
    // read as 0, so every figure is "0".
    return figuresFrom(found.value(0), 0);
}

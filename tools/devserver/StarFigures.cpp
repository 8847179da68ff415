/*
 * Computes answered, asked and onlooker totals with SQL over the questions table, for one star or
 * for a stretch of the ranking. Both queries share one column list, and figuresFrom turns those
 * three columns into text fields.
 */
#include "tools/devserver/StarFigures.h"

#include "tools/devserver/StateStore.h"

namespace {
// Answered, asked, onlookers; an open or expired question has no onlookers yet.
const char* const figures = "SUM(state = '10'), COUNT(*), SUM(CASE WHEN state = '10' THEN play_total ELSE 0 END)";

// `at` is the index of the first figure. SUM over no rows is NULL, which toLongLong turns into 0,
// so a star without questions gets "0" throughout.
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
    return figuresFrom(found.value(0), 0);
}

QList<QVariantMap> StarFigures::ranking(int first, int count) const
{
    QList<QVariantMap> rows;
    // The star is column 1, so ORDER BY 2 sorts by answered questions. Ties fall back to the
    // star's id, which keeps pages from overlapping.
    const QString sql = QStringLiteral("SELECT star, %1 FROM questions WHERE star IN (SELECT user_id FROM users WHERE "
                                       "CAST(json_extract(fields, '$.user_type') AS INTEGER) >= 11) "
                                       "GROUP BY star HAVING SUM(state = '10') > 0 "
                                       "ORDER BY 2 DESC, star LIMIT ? OFFSET ?")
                            .arg(QLatin1String(figures));
    // LIMIT comes before OFFSET in the SQL, so `count` is bound before `first`.
    for (const QVariantList& columns : store_.rows(sql, {count, first})) {
        QVariantMap row = figuresFrom(columns, 1);
        row.insert("user_id", columns.value(0).toString());
        rows.append(row);
    }
    return rows;
}

#include "core/ui/RowHeights.h"

#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMutex>

namespace {
constexpr qreal unlimited = 1e7;
constexpr qreal cappedHeight = 1000;
// Enough for every row of a few long lists; past it the kept heights start again.
constexpr qsizetype keptLimit = 8192;

enum class Measure { Label, Unlimited };

struct Key {
    QString text;
    qreal pixelSize;
    qreal width;
    Measure measure;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.pixelSize, key.width, int(key.measure));
}

qreal measured(const Key& key)
{
    // A list may measure its rows while it reads a reply on the pool.
    static QMutex mutex;
    static QHash<Key, qreal> kept;
    {
        QMutexLocker lock(&mutex);
        if (auto it = kept.constFind(key); it != kept.constEnd())
            return *it;
    }
    const QFont font = Look::systemFont(key.pixelSize);
    const qreal height = key.measure == Measure::Label
        ? SharedHelpers::textSize(key.text, font, key.width).height()
        : QFontMetricsF(font).boundingRect(QRectF(0, 0, key.width, unlimited), Qt::TextWordWrap, key.text).height();
    QMutexLocker lock(&mutex);
    if (kept.size() >= keptLimit)
        kept.clear();
    kept.insert(key, height);
    return height;
}
}

qreal RowHeights::textHeight(const QString& text, qreal pixelSize, qreal width)
{
    return measured({text, pixelSize, width, Measure::Label});
}

qreal RowHeights::questionTextHeight(const QString& text, qreal screenWidth, bool capped)
{
    const qreal width = screenWidth - questionTextMargin;
    if (capped)
        return qMin(textHeight(text, 14, width), cappedHeight);
    return measured({text, 14, width, Measure::Unlimited});
}

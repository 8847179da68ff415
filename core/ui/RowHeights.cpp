#include "core/ui/RowHeights.h"

#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"

#include <QHash>
#include <QMutex>

namespace {
constexpr qreal cappedHeight = 1000;
// Enough for every row of a few long lists; past it the kept heights start again.
constexpr qsizetype keptLimit = 8192;

struct Key {
    QString text;
    qreal pixelSize;
    qreal width;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.pixelSize, key.width);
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
    const qreal height = SharedHelpers::textSize(key.text, font, key.width).height();
    QMutexLocker lock(&mutex);
    if (kept.size() >= keptLimit)
        kept.clear();
    kept.insert(key, height);
    return height;
}
}

qreal RowHeights::textHeight(const QString& text, qreal pixelSize, qreal width)
{
    return measured({text, pixelSize, width});
}

qreal RowHeights::questionTextHeight(const QString& text, qreal screenWidth, bool capped)
{
    const qreal height = textHeight(text, 14, screenWidth - questionTextMargin);
    return capped ? qMin(height, cappedHeight) : height;
}

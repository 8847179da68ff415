/*
 * Writes moments as UTC+8 text; the clock and epoch variants both end in the one that shifts and
 * formats, so 0 ms reads "1970-01-01 08:00:00.0".
 */
#include "tools/devserver/world/ServerTime.h"

#include "platform/foundation/Clock.h"

#include <QTimeZone>

QString ServerTime::now(const QString& tail)
{
    return at(Clock::current().now(), tail);
}

QString ServerTime::at(const QDateTime& moment, const QString& tail)
{
    return moment.toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + tail;
}

QString ServerTime::atMillis(qint64 millis, const QString& tail)
{
    return at(QDateTime::fromMSecsSinceEpoch(millis, QTimeZone(8 * 3600)), tail);
}

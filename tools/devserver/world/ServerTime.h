#pragma once

#include <QDateTime>
#include <QString>

// The one clock of every time the server writes: the app's clock, read in UTC+8 whatever zone
// the machine is in, as "yyyy-MM-dd HH:mm:ss" with the extra characters the records carry.
class ServerTime {
public:
    static QString now(const QString& tail = QStringLiteral(".0"));
    static QString at(const QDateTime& moment, const QString& tail = QStringLiteral(".0"));
    static QString atMillis(qint64 millis, const QString& tail = QStringLiteral(".0"));
};

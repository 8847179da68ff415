#include "core/model/RecordValue.h"

#include "platform/foundation/Archive.h"

RecordValue RecordValue::null()
{
    return RecordValue(Archive::null());
}

bool RecordValue::isNull() const
{
    return Archive::isNull(value_);
}

QString RecordValue::text() const
{
    if (!value_.isValid() || isNull())
        return {};
    if (value_.typeId() == QMetaType::Double) {
        const double d = value_.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    if (value_.typeId() == QMetaType::Bool)
        return value_.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value_.toString();
}

qint64 RecordValue::integerValue() const
{
    if (!value_.isValid() || isNull())
        return 0;
    if (value_.typeId() == QMetaType::QString) {
        // Like a text's integer value: leading spaces, a sign, digits; the rest is ignored.
        const QString t = value_.toString().trimmed();
        qsizetype end = 0;
        if (end < t.size() && (t[end] == '-' || t[end] == '+'))
            ++end;
        while (end < t.size() && t[end].isDigit())
            ++end;
        return t.left(end).toLongLong();
    }
    return qint64(value_.toDouble());
}

double RecordValue::doubleValue() const
{
    if (!value_.isValid() || isNull())
        return 0;
    return value_.typeId() == QMetaType::QString ? value_.toString().trimmed().toDouble() : value_.toDouble();
}

bool RecordValue::boolValue() const
{
    if (!value_.isValid() || isNull())
        return false;
    if (value_.typeId() == QMetaType::QString) {
        const QString t = value_.toString().trimmed().toLower();
        return t.startsWith('y') || t.startsWith('t') || integerValue() != 0;
    }
    return value_.toDouble() != 0;
}

QStringList RecordValue::componentsSeparatedByString(const QString& separator) const
{
    if (!value_.isValid() || isNull())
        return {};
    return text().split(separator);
}

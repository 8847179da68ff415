/*
 * Accepts a number only if printing the parsed value gives back the very same text, so each value
 * has a single spelling.
 */
#include "tools/devserver/routes/WireNumber.h"

std::optional<qint64> WireNumber::whole(const QVariant& value, qint64 least, qint64 most)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    // "-0" parses as 0, prints as "0" and is refused.
    if (!ok || text != QString::number(number) || number < least || number > most)
        return std::nullopt;
    return number;
}

bool WireNumber::isId(const QVariant& value)
{
    return whole(value, 1, 999999999999999999LL).has_value();
}

#pragma once

#include <QVariant>
#include <optional>

// A number as the wire carries it: a text of decimal digits (a minus sign where negatives are
// allowed), nothing around it, within the range the field takes. Anything else -- a JSON
// number, "abc", " 5", "1e3", "+5", a leading zero, a value out of range -- is no number.
class WireNumber {
public:
    static std::optional<qint64> whole(const QVariant& value, qint64 least, qint64 most);
    // An id of the world's: a positive whole number of at most 18 digits.
    static bool isId(const QVariant& value);
};

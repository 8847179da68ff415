/*
 * Turns one loosely typed server value into the text, number or flag a caller asks for. Each
 * conversion first gives an empty or zero result for an absent or null value, then branches on the
 * type the variant holds. Texts are read by their leading number through the helpers below.
 * Comparing with a string and splitting both rest on text(), so a change there reaches them too.
 */
#include "core/model/RecordValue.h"

#include "platform/foundation/Archive.h"
#include "platform/ui/TextWrap.h"

#include <QLocale>
#include <cmath>
#include <limits>

RecordValue RecordValue::null()
{
    return RecordValue(Archive::null());
}

RecordValue RecordValue::flag(bool on)
{
    // Kept as text, since text() prints a real boolean as "1" or "0", which isTrue() and isFalse()
    // do not match.
    return RecordValue(on ? QStringLiteral("true") : QStringLiteral("false"));
}

bool RecordValue::isNull() const
{
    return Archive::isNull(value_);
}

namespace {
constexpr qint64 largest = std::numeric_limits<qint64>::max();
constexpr qint64 smallest = std::numeric_limits<qint64>::min();
// Whole doubles below this print as plain digits; every integer up to it is exact.
constexpr double exactWhole = 9007199254740992.0;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype digitsFrom(QStringView t, qsizetype i)
{
    while (i < t.size() && isAsciiDigit(t[i]))
        ++i;
    return i;
}

qsizetype signFrom(QStringView t, qsizetype i)
{
    return i < t.size() && (t[i] == u'-' || t[i] == u'+') ? i + 1 : i;
}

// A text's integer value: a sign and ASCII digits after leading spaces, the rest ignored;
// too many digits give the largest (or smallest) value rather than a wrapped one.
qint64 leadingInteger(QStringView t)
{
    const bool negative = !t.isEmpty() && t[0] == u'-';
    const quint64 limit = negative ? quint64(largest) + 1 : quint64(largest);
    quint64 magnitude = 0;
    for (qsizetype i = signFrom(t, 0); i < t.size() && isAsciiDigit(t[i]); ++i) {
        const quint64 digit = quint64(t[i].unicode() - u'0');
        // Tested before multiplying, so magnitude never passes limit: after 922337203685477580 a
        // digit 7 still fits, while an 8 gives largest, or fits too when the text is negative.
        if (magnitude > (limit - digit) / 10)
            return negative ? smallest : largest;
        magnitude = magnitude * 10 + digit;
    }
    // Negated while unsigned, because the magnitude of smallest has no positive qint64.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// A text's double value: the longest leading decimal number (sign, digits, fraction,
// exponent), the rest ignored.
double leadingReal(QStringView t)
{
    qsizetype end = digitsFrom(t, signFrom(t, 0));
    if (end < t.size() && t[end] == u'.')
        end = digitsFrom(t, end + 1);
    if (end < t.size() && (t[end] == u'e' || t[end] == u'E')) {
        const qsizetype exponentDigits = signFrom(t, end + 1);
        if (digitsFrom(t, exponentDigits) > exponentDigits)
            end = digitsFrom(t, exponentDigits);
    }
    return t.left(end).toDouble();
}

qint64 saturatedInteger(double d)
{
    if (std::isnan(d))
        return 0;
    // double(largest) rounds up to 2 to the power 63, which no longer fits a qint64, hence >=
    // before the cast.
    if (d >= double(largest))
        return largest;
    if (d <= double(smallest))
        return smallest;
    return qint64(d);
}
}

QString RecordValue::text() const
{
    if (!value_.isValid() || isNull())
        return {};
    if (value_.typeId() == QMetaType::Double) {
        // As a number prints: "0" and "12", not "0.0"; "0.1", not its nearest binary neighbour.
        const double d = value_.toDouble();
        // Infinity and NaN fail the first comparison and so never reach the cast.
        if (std::abs(d) < exactWhole && d == std::trunc(d))
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    if (value_.typeId() == QMetaType::Bool)
        return value_.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return TextWrap::drawable(value_.toString());
}

qint64 RecordValue::integerValue() const
{
    if (!value_.isValid() || isNull())
        return 0;
    if (value_.typeId() == QMetaType::QString)
        return leadingInteger(QStringView(value_.toString()).trimmed());
    if (value_.typeId() == QMetaType::Double)
        return saturatedInteger(value_.toDouble());
    return value_.toLongLong();
}

double RecordValue::doubleValue() const
{
    if (!value_.isValid() || isNull())
        return 0;
    return value_.typeId() == QMetaType::QString ? leadingReal(QStringView(value_.toString()).trimmed())
                                                 : value_.toDouble();
}

bool RecordValue::boolValue() const
{
    if (!value_.isValid() || isNull())
        return false;
    if (value_.typeId() == QMetaType::QString) {
        const QString t = value_.toString().trimmed().toLower();
        // A text counts by its first letter or its leading integer, so "0.5" is false although the
        // number 0.5 is true.
        return t.startsWith('y') || t.startsWith('t') || integerValue() != 0;
    }
    return value_.toDouble() != 0;
}

QStringList RecordValue::componentsSeparatedByString(const QString& separator) const
{
    // Splitting an empty text would give a list of one empty string instead.
    if (!value_.isValid() || isNull())
        return {};
    return text().split(separator);
}

#pragma once

#include <QStringList>
#include <QVariant>

// One field of a server record: whatever the source gave (normally text; a number stays a
// number), the null value, or nothing at all. The null value answers every text and number
// question with an empty or zero result, so a JSON null never needs a test before use.
class RecordValue {
public:
    RecordValue() = default;
    RecordValue(const QString& text) : value_(text) {}
    RecordValue(const char* text) : value_(QString::fromUtf8(text)) {}
    RecordValue(const QVariant& value) : value_(value) {}

    static RecordValue null();
    // The server's flags are the texts "true" and "false"; a record writes one back with this.
    static RecordValue flag(bool on);

    bool hasValue() const { return value_.isValid(); }
    bool isNull() const;
    const QVariant& variant() const { return value_; }

    // Text form: numbers in their decimal form (a whole number without a fraction), null as "".
    // Without U+009C, which shows nothing and which Qt's labels read as a split between variants
    // of a text, showing one; the record itself keeps the server's text as sent.
    QString text() const;
    operator QString() const { return text(); }
    qsizetype length() const { return text().length(); }
    bool isEmpty() const { return length() == 0; }
    qint64 integerValue() const;
    qint64 longlongValue() const { return integerValue(); }
    int intValue() const { return int(integerValue()); }
    double doubleValue() const;
    float floatValue() const { return float(doubleValue()); }
    bool boolValue() const;
    QStringList componentsSeparatedByString(const QString& separator) const;

    bool operator==(const QString& other) const { return hasValue() && !isNull() && text() == other; }
    // A flag reads as set only for exactly "true", as unset only for exactly "false"; anything
    // else is neither.
    bool isTrue() const { return *this == QStringLiteral("true"); }
    bool isFalse() const { return *this == QStringLiteral("false"); }

private:
    QVariant value_;
};

Q_DECLARE_METATYPE(RecordValue)

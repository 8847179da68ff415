/*
 * Checks a field's whole text on each change, length first and then every character.
 */
#include "core/accounts/AccountInputFilter.h"

const QString AccountInputFilter::digits = QStringLiteral("0123456789");
const QString AccountInputFilter::lettersAndDigits =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

AccountInputFilter::AccountInputFilter(QString allowed, int maxLength, QObject* parent)
    : QValidator(parent), allowed_(std::move(allowed)), maxLength_(maxLength)
{
}

QValidator::State AccountInputFilter::validate(QString& input, int&) const
{
    if (input.size() > maxLength_)
        return Invalid;
    for (const QChar c : input)
        if (!allowed_.contains(c))
            return Invalid;
    // Empty text passes too, so a field can be cleared. Intermediate is not used: a short text is
    // already acceptable.
    return Acceptable;
}

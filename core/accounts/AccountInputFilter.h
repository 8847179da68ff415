#pragma once

#include <QValidator>

// The account fields' input filter: a change is taken only while the text stays within
// `maxLength` and holds nothing but `allowed` characters, so a typed or pasted text with one
// wrong character is refused whole; deleting is always possible.
class AccountInputFilter : public QValidator {
    Q_OBJECT
public:
    static const QString digits;
    static const QString lettersAndDigits;

    AccountInputFilter(QString allowed, int maxLength, QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

private:
    QString allowed_;
    int maxLength_;
};

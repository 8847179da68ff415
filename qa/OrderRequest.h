#pragma once

#include <QString>

// What an order buys, with the texts it goes with: a paid question to a star, or watching an
// answer. Made only through the two named constructors, so an order is always one of the two.
class OrderRequest {
public:
    enum class Kind { StarQuestion, Onlook };

    // `questionText` as typed; `questionPrivate` "1" or "0".
    static OrderRequest starQuestion(const QString& answerUser, const QString& questionText,
                                     const QString& questionPrivate, const QString& price)
    {
        return {Kind::StarQuestion, answerUser, questionText, questionPrivate, {}, price};
    }
    static OrderRequest onlook(const QString& questionId, const QString& price)
    {
        return {Kind::Onlook, {}, {}, {}, questionId, price};
    }

    Kind kind;
    QString answerUser;
    QString questionText;
    QString questionPrivate;
    QString questionId;
    QString price;
};

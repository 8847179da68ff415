#pragma once

#include <QString>

// What an order buys, with the texts it goes with: a paid question to a star, or watching an
// answer. Made only through the two named constructors, so an order is always one of the two.
class OrderRequest {
public:
    enum class Kind { StarQuestion, Onlook };

    // `questionText` as typed; a private question is seen by the asker and the star only.
    static OrderRequest starQuestion(const QString& answerUser, const QString& questionText, bool questionPrivate,
                                     const QString& price)
    {
        return {Kind::StarQuestion, answerUser, questionText, questionPrivate, {}, price};
    }
    static OrderRequest onlook(const QString& questionId, const QString& price)
    {
        return {Kind::Onlook, {}, {}, false, questionId, price};
    }

    Kind kind;
    QString answerUser;
    QString questionText;
    bool questionPrivate = false;
    QString questionId;
    QString price;
};

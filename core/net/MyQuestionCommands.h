#pragma once

#include "core/model/MyQuestionModel.h"
#include "core/net/CommandFailure.h"

#include <QList>
#include <QObject>

using MyQuestionPage = QList<MyQuestionModel>;

// The signed-in user's own Q&A lists: the questions put to the user, the user's questions and
// the answers the user paid to watch. Each record comes with its question text measured for its
// list's rows.
class MyQuestionCommands {
public:
    enum class List { AskedOfMe, MyQuestions, WatchedAnswers };

    // "getquestionfromuser", "getquestiontovip" or "getquestionbywatched", page `pageIndex`.
    static void page(List list, int pageIndex, QObject* context, std::function<void(const MyQuestionPage&)> done,
                     FailureHandler failed);
    // "validateauthorization": whether the user has bound a WeChat wallet for payouts.
    static void payoutAccountBound(QObject* context, std::function<void(bool bound)> done, FailureHandler failed);

    static QString command(List list);
    // What a question's text is measured against: the screen less 30 points in the ask-me
    // rows, less 70 in the others.
    static qreal textWidth(List list, qreal screenWidth);
    static MyQuestionPage parsePage(const QVariantMap& reply, List list, qreal screenWidth);
};

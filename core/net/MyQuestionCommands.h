#pragma once

#include "core/model/MyQuestionModel.h"
#include "core/net/CommandFailure.h"

#include <QList>
#include <QObject>

using MyQuestionPage = QList<MyQuestionModel>;

// The signed-in user's own Q&A lists: the questions put to the user, the user's questions and
// the answers the user paid to watch.
class MyQuestionCommands {
public:
    enum class List { AskedOfMe, MyQuestions, WatchedAnswers };

    // "getquestionfromuser", "getquestiontovip" or "getquestionbywatched", page `pageIndex`.
    static void page(List list, int pageIndex, QObject* context, std::function<void(const MyQuestionPage&)> done,
                     FailureHandler failed);
    // "validateauthorization": whether the user has bound a WeChat wallet for payouts.
    static void payoutAccountBound(QObject* context, std::function<void(bool bound)> done, FailureHandler failed);

    static QString command(List list);
    static MyQuestionPage parsePage(const QVariantMap& reply);
};

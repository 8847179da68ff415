#pragma once

#include "core/model/QuestionDetailModel.h"
#include "core/model/QuestionListModel.h"
#include "core/model/StarRankingModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>

using StarRankingPage = QList<StarRankingModel>;

// The Q&A lists and one question's detail. Anyone may read them: the token goes only when
// somebody is signed in.
class QuestionCommands {
public:
    // "topquestionrecommend", page `pageIndex`: the featured questions.
    static void featuredQuestions(int pageIndex, QObject* context, std::function<void(const QuestionItems&)> done,
                                  FailureHandler failed);
    // "topquestionnew": the newest questions.
    static void newQuestions(int pageIndex, QObject* context, std::function<void(const QuestionItems&)> done,
                             FailureHandler failed);
    // "topquestionvip": the star ranking.
    static void starRanking(int pageIndex, QObject* context, std::function<void(const StarRankingPage&)> done,
                            FailureHandler failed);
    // "getquestioninfo".
    static void questionInfo(const QString& questionId, QObject* context,
                             std::function<void(const QuestionDetailModel&)> done, FailureHandler failed);

    // The rows of a featured or new questions page.
    static QuestionItems parseQuestions(const QVariantMap& reply);
};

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
    // The fixed part of a question row's height; the measured question text comes on top.
    static constexpr qreal rowBaseHeight = 145;
    // The question text's width in a row: the screen less 30 points.
    static constexpr qreal textMargin = 30;

    // "topquestionrecommend", page `pageIndex`: the featured questions, each with its row
    // height measured without a limit.
    static void featuredQuestions(int pageIndex, QObject* context, std::function<void(const QuestionItems&)> done,
                                  FailureHandler failed);
    // "topquestionnew": the newest questions; their text heights stop at 1000 points.
    static void newQuestions(int pageIndex, QObject* context, std::function<void(const QuestionItems&)> done,
                             FailureHandler failed);
    // "topquestionvip": the star ranking.
    static void starRanking(int pageIndex, QObject* context, std::function<void(const StarRankingPage&)> done,
                            FailureHandler failed);
    // "getquestioninfo".
    static void questionInfo(const QString& questionId, QObject* context,
                             std::function<void(const QuestionDetailModel&)> done, FailureHandler failed);

    static QuestionItems parseFeatured(const QVariantMap& reply);
    static QuestionItems parseNew(const QVariantMap& reply);
    // The height of a question text in a row of a screen `screenWidth` wide; `capped` stops
    // it at 1000 points. Safe on the parsing threads.
    static qreal questionTextHeight(const QString& text, qreal screenWidth, bool capped);
};

/*
 * Sends the question lists, the star ranking and the single question's detail, all in envelopes
 * from readerEnvelope, so the token rule is kept in one place. The two question lists differ only
 * in their command and share parseQuestions; the ranking is returned as records held by value, and
 * the detail is one record.
 */
#include "core/net/QuestionCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"

namespace {
// Anyone may read the lists; a signed-in reader's token goes along.
QVariantMap readerEnvelope(const QString& command, const QVariantMap& info)
{
    // The session token is looked at on every call, so signing in or out takes effect with the
    // next request built.
    return Envelope::make(command, info,
                          Envelope::sessionToken().isEmpty() ? Envelope::Token::None : Envelope::Token::Session);
}
}

void QuestionCommands::featuredQuestions(int pageIndex, QObject* context,
                                         std::function<void(const QuestionItems&)> done, FailureHandler failed)
{
    CommandCall::sendNeeding<QuestionItems>(readerEnvelope("topquestionrecommend", Envelope::pageInfo(pageIndex)),
                                            QStringLiteral("page_result"), parseQuestions, context, std::move(done),
                                            std::move(failed));
}

void QuestionCommands::newQuestions(int pageIndex, QObject* context, std::function<void(const QuestionItems&)> done,
                                    FailureHandler failed)
{
    CommandCall::sendNeeding<QuestionItems>(readerEnvelope("topquestionnew", Envelope::pageInfo(pageIndex)),
                                            QStringLiteral("page_result"), parseQuestions, context, std::move(done),
                                            std::move(failed));
}

void QuestionCommands::starRanking(int pageIndex, QObject* context, std::function<void(const StarRankingPage&)> done,
                                   FailureHandler failed)
{
    // ReplyRecords::list takes the key as a second argument; the lambda fixes it and leaves a
    // parser of the reply alone.
    CommandCall::sendNeeding<StarRankingPage>(
        readerEnvelope("topquestionvip", Envelope::pageInfo(pageIndex)), QStringLiteral("page_result"),
        [](const QVariantMap& reply) { return ReplyRecords::list<StarRankingModel>(reply, "page_result"); }, context,
        std::move(done), std::move(failed));
}

void QuestionCommands::questionInfo(const QString& questionId, QObject* context,
                                    std::function<void(const QuestionDetailModel&)> done, FailureHandler failed)
{
    // The detail is filled from "data" itself and not from rows inside it, so no list key is
    // named.
    CommandCall::sendNeeding<QuestionDetailModel>(readerEnvelope("getquestioninfo", {{"question_id", questionId}}),
                                                  QString(), ReplyRecords::fromData<QuestionDetailModel>, context,
                                                  std::move(done), std::move(failed));
}

QuestionItems QuestionCommands::parseQuestions(const QVariantMap& reply)
{
    // One record comes back per entry: three entries of which one is a string still give three,
    // that one empty. Without the list the result is empty.
    return ReplyRecords::shared<QuestionListModel>(reply, QStringLiteral("page_result"));
}

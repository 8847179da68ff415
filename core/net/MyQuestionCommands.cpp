/*
 * Fetches the user's question lists and asks whether a payout account is bound. The three lists
 * share one request and one parser and differ only in the command that command() picks. Both
 * readers return nullopt for a reply without the expected field, which keeps "no answer" apart
 * from an empty list or a "no".
 */
#include "core/net/MyQuestionCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"

void MyQuestionCommands::page(List list, int pageIndex, QObject* context,
                              std::function<void(const MyQuestionPage&)> done, FailureHandler failed)
{
    CommandCall::sendReading<MyQuestionPage>(
        Envelope::make(command(list), Envelope::pageInfo(pageIndex)),
        [](const QVariantMap& reply) {
            // parsePage alone returns just a list, so the check for the field has to come before
            // it.
            return ServerReply::carries(reply, QStringLiteral("page_result")) ? std::optional(parsePage(reply))
                                                                              : std::nullopt;
        },
        context, std::move(done), std::move(failed));
}

void MyQuestionCommands::payoutAccountBound(QObject* context, std::function<void(bool)> done, FailureHandler failed)
{
    CommandCall::sendReading<bool>(
        Envelope::make("validateauthorization"),
        [](const QVariantMap& reply) -> std::optional<bool> {
            // A reply that does not say is no "not bound": the user would be sent to bind again.
            const QVariant status = ServerReply::data(reply).value("authorization_status");
            if (!status.isValid() || status.isNull())
                return std::nullopt;
            // Once a status is there, "1" means bound and any other value, such as "0", is a
            // definite "not bound".
            return ServerReply::text(status) == QLatin1String("1");
        },
        context, std::move(done), std::move(failed));
}

QString MyQuestionCommands::command(List list)
{
    switch (list) {
    case List::AskedOfMe:
        return QStringLiteral("getquestionfromuser");
    case List::MyQuestions:
        return QStringLiteral("getquestiontovip");
    // Leaves the switch for the return below, which also gives the function a result on every
    // path. A new List value without its own case would be sent as "getquestionbywatched" too.
    case List::WatchedAnswers:
        break;
    }
    return QStringLiteral("getquestionbywatched");
}

MyQuestionPage MyQuestionCommands::parsePage(const QVariantMap& reply)
{
    return ReplyRecords::list<MyQuestionModel>(reply, QStringLiteral("page_result"));
}

/*
 * Builds the failures CommandCall reports and shows the refused ones.
 */
#include "core/net/CommandFailure.h"

#include "core/net/RequestService.h"
#include "core/net/ServerReply.h"
#include "helpers/SharedHelpers.h"

CommandFailure CommandFailure::unanswered(const QString& error)
{
    return {Kind::Unanswered, error, {}};
}

CommandFailure CommandFailure::refusal(const QVariantMap& reply)
{
    return {Kind::Refused, ServerReply::errtext(reply), ServerReply::statusText(reply)};
}

CommandFailure CommandFailure::unreadable()
{
    // The text is the one CommandCall compares a service error with, so both ways to an unreadable
    // reply end in the same failure.
    return {Kind::Unreadable, RequestService::undecodableReplyText(), {}};
}

void CommandFailure::showRefusal(const CommandFailure& failure)
{
    if (failure.refused())
        SharedHelpers::showMessage(failure.text);
}

/*
 * Fetches the messaging token and reports to the server which pushed notices were read or deleted.
 * Reading is marked for a whole kind up to a point in time, deleting for a single notice by its
 * id. The two changes have no reply parser, as only success or failure matters.
 */
#include "core/net/NoticeServerCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"

void NoticeServerCommands::messagingToken(QObject* context, std::function<void(const RecordValue& token)> done,
                                          FailureHandler failed)
{
    CommandCall::send<RecordValue>(Envelope::make("getrongvalidtoken"), parseMessagingToken, context, std::move(done),
                                   std::move(failed));
}

void NoticeServerCommands::markKindRead(const QString& kind, const QString& timeMillis, QObject* context,
                                        std::function<void()> done, FailureHandler failed)
{
    const QVariantMap info{{"msg_command", kind}, {"time_millis", timeMillis}, {"msg_state", "20"}};
    CommandCall::send(Envelope::make("setpushedmsgstatebytime", info), context, std::move(done), std::move(failed));
}

void NoticeServerCommands::deletePushedNotice(const QString& msgId, QObject* context, std::function<void()> done,
                                              FailureHandler failed)
{
    // "push_msg" is a list of maps, each with its own id and state, so even a single notice is
    // wrapped in a list.
    const QVariantList pushMsg{QVariantMap{{"msg_id", msgId}, {"msg_state", "-1"}}};
    CommandCall::send(Envelope::make("setpushedmsgstate", {{"push_msg", pushMsg}}), context, std::move(done),
                      std::move(failed));
}

RecordValue NoticeServerCommands::parseMessagingToken(const QVariantMap& reply)
{
    // Without "rong_token" the value wrapped here is an invalid QVariant, and done still gets a
    // RecordValue to check.
    return RecordValue(ServerReply::data(reply).value("rong_token"));
}

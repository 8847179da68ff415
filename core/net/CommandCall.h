#pragma once

#include "core/net/CommandFailure.h"
#include "core/net/RequestService.h"
#include "core/net/ServerReply.h"

#include <optional>
#include <type_traits>

// How the command classes send: the envelope goes through the request service; a reply whose
// status is not "0" goes to `failed` as a refusal, a good one through its parser to `done`.
// The parser runs on the worker pool with the decoding, so a long page costs the main thread
// only the hand-over; it must read nothing but the reply. Exactly one of the two callbacks runs,
// later, on the main thread, in reply order; none once `context` is gone. A null context means
// the answer is wanted even when the sender has gone (the session, an opener's record). Either
// callback may be empty.
class CommandCall {
public:
    template <typename Record> using Parser = Record (*)(const QVariantMap& reply);
    // A reader that finds no record in an accepted reply says so with nothing; `failed` then
    // hears of an unreadable reply and `done` never runs.
    template <typename Record> using Reader = std::function<std::optional<Record>(const QVariantMap& reply)>;
    template <typename Record> using Handler = std::function<void(const Record& record)>;

    template <typename Record>
    static void send(QVariantMap envelope, Parser<Record> parse, QObject* context,
                     std::type_identity_t<Handler<Record>> done, FailureHandler failed)
    {
        sendReading<Record>(
            std::move(envelope), [parse](const QVariantMap& reply) { return std::optional<Record>(parse(reply)); },
            context, std::move(done), std::move(failed));
    }

    template <typename Record>
    static void sendReading(QVariantMap envelope, std::type_identity_t<Reader<Record>> read, QObject* context,
                            std::type_identity_t<Handler<Record>> done, FailureHandler failed)
    {
        struct Outcome {
            bool refused = false;
            std::optional<Record> record;
        };
        RequestService::shared().sendParsed(
            std::move(envelope),
            [read](const QVariantMap& reply) {
                if (!ServerReply::isSuccess(reply))
                    return Outcome{true, std::nullopt};
                return Outcome{false, read(reply)};
            },
            [done, failed](QVariantMap reply, Outcome outcome) {
                if (outcome.refused)
                    return fail(failed, CommandFailure::refusal(reply));
                if (!outcome.record)
                    return unreadable(failed);
                if (done)
                    done(*outcome.record);
            },
            [failed](const QString& error) {
                // The service has said it already (once); the screen hears it as unreadable.
                fail(failed,
                     error == RequestService::undecodableReplyText() ? CommandFailure::unreadable()
                                                                     : CommandFailure::unanswered(error));
            },
            context);
    }

    // As `send`, for a reply whose "data" must carry `key` (ServerReply::carries): an accepted
    // reply without it is unreadable, never an empty page or an empty record.
    template <typename Record>
    static void sendNeeding(QVariantMap envelope, const QString& key, Parser<Record> parse, QObject* context,
                            std::type_identity_t<Handler<Record>> done, FailureHandler failed)
    {
        sendReading<Record>(
            std::move(envelope),
            [key, parse](const QVariantMap& reply) {
                return ServerReply::carries(reply, key) ? std::optional<Record>(parse(reply)) : std::nullopt;
            },
            context, std::move(done), std::move(failed));
    }

    // A command whose reply carries nothing the app reads.
    static void send(QVariantMap envelope, QObject* context, std::function<void()> done, FailureHandler failed);

private:
    static void fail(const FailureHandler& failed, const CommandFailure& failure);
    // Said as an undecodable reply is, once, whatever screen asked; the screen hears of it.
    static void unreadable(const FailureHandler& failed);
};

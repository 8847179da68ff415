#pragma once

#include "core/net/CommandFailure.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

// The road every command of the command classes takes: the envelope goes out through the
// request service; a reply whose status is not "0" is a refusal; an accepted reply is read
// into the command's record on the worker pool. Exactly one of `done` and `failed` runs, on the
// main thread, in reply order, and neither once `context` is gone. A reply that does not read
// as the record never reaches `done`.
class CommandCall {
public:
    template <class Record>
    using Reader = std::function<std::optional<Record>(const QVariantMap& reply)>;

    template <class Record>
    static void send(const QVariantMap& envelope, Reader<Record> read, QObject* context,
                     std::function<void(Record)> done, FailureHandler failed)
    {
        sendReading(
            envelope,
            [read = std::move(read), done = std::move(done)](const QVariantMap& reply) -> std::function<void()> {
                std::optional<Record> record = read(reply);
                if (!record)
                    return {};
                return [done, record = std::move(*record)]() { done(record); };
            },
            context, std::move(failed));
    }

    // For commands whose reply carries nothing but its status.
    static void sendForStatus(const QVariantMap& envelope, QObject* context, std::function<void()> done,
                              FailureHandler failed);

private:
    // `read` runs on the pool and returns the step that hands the record over, or an empty
    // step when the reply does not read.
    using ReadStep = std::function<std::function<void()>(const QVariantMap& reply)>;
    static void sendReading(const QVariantMap& envelope, ReadStep read, QObject* context, FailureHandler failed);
};

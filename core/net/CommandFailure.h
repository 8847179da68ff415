#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

// Why a command handed back no record: no readable reply came (the network failed or the body
// did not decode; `text` is what the request service said, and its network alert is already
// taken care of), the server refused the command (`status` is not "0", `text` is its "errtext",
// which the app shows unchanged where it shows anything), or the accepted reply did not hold the
// command's record.
struct CommandFailure {
    enum class Kind { Unanswered, Refused, Unreadable };

    Kind kind = Kind::Unanswered;
    QString text;
    QString status;

    bool refused() const { return kind == Kind::Refused; }

    static CommandFailure unanswered(const QString& error);
    static CommandFailure refusal(const QVariantMap& reply);
    static CommandFailure unreadable();

    // What most senders do on failure: the standard alert with the server's text for a
    // refusal, nothing more for the rest.
    static void showRefusal(const CommandFailure& failure);
};

using FailureHandler = std::function<void(const CommandFailure& failure)>;

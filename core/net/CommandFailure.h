#pragma once

#include <QString>
#include <functional>

// Why a command gave no record: the server refused it (its "errtext"), the reply did not read
// as the command's record, or the request never came back (the transport's error text; the
// request service has shown its network alert already).
struct CommandFailure {
    enum class Kind { Refused, Unreadable, Transport };
    Kind kind = Kind::Transport;
    QString text;

    bool refused() const { return kind == Kind::Refused; }
};

using FailureHandler = std::function<void(const CommandFailure& failure)>;

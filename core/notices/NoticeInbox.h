#pragma once

#include "platform/services/MessagingMessage.h"

#include <functional>

// What becomes of a received message: a notice is decoded and stored under its kind, and the
// badges are told to recount. The messaging client delivers on its own thread; its receive
// delegate moves to the main thread and hands each message here, in the client's order.
class NoticeInbox {
public:
    // Main thread only. `kept` runs once the message needs no second delivery: at once for one
    // that is not stored, once the store's file holds it for a notice (on the worker pool).
    // False for a notice the store already holds (by its "msg_id"), which is dropped.
    static bool receiveMessage(const MessagingMessage& message, const std::function<void()>& kept = {});

    // The "extra" text of a notice message, if it has one.
    static std::optional<QString> extraOf(const MessagingMessage& message);
};

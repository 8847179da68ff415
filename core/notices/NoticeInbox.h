#pragma once

#include "platform/services/MessagingMessage.h"

// What becomes of a received message: a notice is decoded and stored under its kind, and the
// badges are told to recount. The messaging client delivers on its own thread; its receive
// delegate moves to the main thread and hands each message here, in the client's order.
class NoticeInbox {
public:
    // Main thread only.
    static void receiveMessage(const MessagingMessage& message);

    // The "extra" text of a notice message, if it has one.
    static std::optional<QString> extraOf(const MessagingMessage& message);
};

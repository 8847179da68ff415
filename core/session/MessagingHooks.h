#pragma once

#include <functional>

// How the messaging connection (core/notices) plugs into the session, which sits below it: what
// the session does at a take-over (connect, or disconnect when push is off), at logout, and when
// a screen asks it to connect.
struct MessagingHooks {
    std::function<void()> connect;
    std::function<void()> disconnect;
    std::function<void()> logout;
};

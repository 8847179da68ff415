#pragma once

// The session's messaging connection: connecting with the session's messaging token, and
// replacing a rejected token through the app server, at most nine times between two resets of
// the session's retry counter (launch, and each time the login screen shows).
class NoticeConnection {
public:
    static constexpr int maxReconnectingRefreshes = 9;

    static void connectMessaging();
    static void refreshMessagingToken();
    // Plugs the connection into the session's take-over (connect, or disconnect when push is
    // off) and logout.
    static void installSessionHooks();
};

#pragma once

// Told of every change of the messaging connection, on the messaging client's own thread. The
// codes are MessagingClient::ConnectionStatus values.
class MessagingConnectionStatusDelegate {
public:
    virtual ~MessagingConnectionStatusDelegate() = default;
    virtual void onConnectionStatusChanged(int status) = 0;
};

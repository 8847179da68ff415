#pragma once

#include "platform/services/MessagingMessage.h"

// Told of every received message, on the messaging client's own thread.
class MessagingReceiveDelegate {
public:
    virtual ~MessagingReceiveDelegate() = default;
    // `left`: how many messages of the same delivery are still to come.
    virtual void onReceived(const MessagingMessage& message, int left) = 0;
    // Whether the app shows its own local notification for the message; when it does not, the
    // client posts one itself.
    virtual bool onCustomLocalNotification(const MessagingMessage& message, const QString& senderName)
    {
        Q_UNUSED(message);
        Q_UNUSED(senderName);
        return false;
    }
    // Whether the app acknowledges each message itself (MessagingClient::acknowledge) once it
    // has kept it; otherwise the client does so as soon as the message is handed over.
    virtual bool acknowledgesMessages() const { return false; }
};

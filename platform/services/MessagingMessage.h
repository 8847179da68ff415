#pragma once

#include "platform/services/MessageContent.h"

#include <QMetaType>
#include <memory>

// One message as the messaging client delivers it. Notices come as private messages whose
// target (the other side of the conversation) is the sender id.
struct MessagingMessage {
    enum ConversationType { Private = 1 };
    enum Direction { Send = 1, Receive = 2 };

    int conversationType = Private;
    QString targetId;
    QString senderUserId;
    QString objectName;
    Direction messageDirection = Receive;
    QString messageUId;
    qint64 sentTime = 0;
    std::shared_ptr<MessageContent> content;
};

Q_DECLARE_METATYPE(MessagingMessage)

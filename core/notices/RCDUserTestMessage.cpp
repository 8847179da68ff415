#include "core/notices/RCDUserTestMessage.h"

std::shared_ptr<RCDUserTestMessage> RCDUserTestMessage::messageWithContent(const QString& text)
{
    auto message = std::make_shared<RCDUserTestMessage>();
    message->content = text;
    return message;
}

#include "core/notices/RCDTestMessage.h"

std::shared_ptr<RCDTestMessage> RCDTestMessage::messageWithContent(const QString& text)
{
    auto message = std::make_shared<RCDTestMessage>();
    message->content = text;
    return message;
}

#include "core/notices/CountedNoticeMessage.h"

std::shared_ptr<CountedNoticeMessage> CountedNoticeMessage::messageWithContent(const QString& text)
{
    auto message = std::make_shared<CountedNoticeMessage>();
    message->content = text;
    return message;
}

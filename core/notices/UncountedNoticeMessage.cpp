#include "core/notices/UncountedNoticeMessage.h"

std::shared_ptr<UncountedNoticeMessage> UncountedNoticeMessage::messageWithContent(const QString& text)
{
    auto message = std::make_shared<UncountedNoticeMessage>();
    message->content = text;
    return message;
}

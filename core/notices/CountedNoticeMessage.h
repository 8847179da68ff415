#pragma once

#include "core/notices/NoticeTextMessage.h"

#include <memory>

// The custom message "KM:TxtMsg": the messaging client stores and counts it, so these messages
// make up the unread counts behind every notice badge.
class CountedNoticeMessage : public NoticeTextMessage {
public:
    static std::shared_ptr<CountedNoticeMessage> messageWithContent(const QString& text);
    static int persistentFlag() { return 3; }
    static QString getObjectName() { return QStringLiteral("KM:TxtMsg"); }
    QString messageObjectName() const override { return getObjectName(); }
};

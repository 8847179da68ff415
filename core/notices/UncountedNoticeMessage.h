#pragma once

#include "core/notices/NoticeTextMessage.h"

#include <memory>

// The custom message "KM:UesrTxtMsg": the messaging client neither stores nor counts it.
class UncountedNoticeMessage : public NoticeTextMessage {
public:
    static std::shared_ptr<UncountedNoticeMessage> messageWithContent(const QString& text);
    static int persistentFlag() { return 0; }
    static QString getObjectName() { return QStringLiteral("KM:UesrTxtMsg"); }
    QString messageObjectName() const override { return getObjectName(); }
};

#pragma once

#include "platform/services/MessageContent.h"

// A message whose object name no registered type claims: its bytes are kept as they came.
class UnknownMessageContent : public MessageContent {
public:
    explicit UnknownMessageContent(const QString& objectName) : objectName_(objectName) {}

    QString messageObjectName() const override { return objectName_; }
    QByteArray encode() const override { return data_; }
    void decodeWithData(const QByteArray& data) override { data_ = data; }

private:
    QString objectName_;
    QByteArray data_;
};

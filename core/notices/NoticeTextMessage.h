#pragma once

#include "platform/services/MessageContent.h"

#include <optional>

// The body shared by the two custom message types the server sends notices with: a display
// text and an optional "extra" text (for a notice, the notice envelope). Wire form: the JSON
// object {"content", "extra", "user": {"name", "icon", "id"}}.
class NoticeTextMessage : public MessageContent {
public:
    QString content;
    std::optional<QString> extra;

    QByteArray encode() const override;
    // Bytes that are not a JSON object leave the message empty.
    void decodeWithData(const QByteArray& data) override;
    QString conversationDigest() const override { return content; }
    // A notice's "msg_id", from its envelope.
    QString deliveryKey() const override;

    // Archive form: "content" and, when set, "extra".
    QVariantMap encodeWithCoder() const;
    void initWithCoder(const QVariantMap& archive);
};

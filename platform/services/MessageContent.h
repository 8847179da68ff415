#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

// Who sent a message, as the sender put it into the content.
struct MessagingUserInfo {
    QString userId;
    QString name;
    QString portraitUri;
};

// The body of a messaging message. The client makes one per delivered message from the type
// registered under the message's object name, and hands the bytes it carried to decodeWithData.
class MessageContent {
public:
    virtual ~MessageContent() = default;

    virtual QString messageObjectName() const = 0;
    virtual QByteArray encode() const = 0;
    virtual void decodeWithData(const QByteArray& data) = 0;
    // The short text shown for the conversation.
    virtual QString conversationDigest() const { return {}; }
    // The id its sender gave this message, the same however often it is delivered; empty when
    // the content has none (the client then goes by the service's message id).
    virtual QString deliveryKey() const { return {}; }

    std::optional<MessagingUserInfo> senderUserInfo;

protected:
    // The "user" member of a JSON content: {"name", "icon", "id"}, each optional.
    void decodeUserInfo(const QVariant& user);
    // The same member for encoding; empty when there is no sender information.
    QVariantMap encodeUserInfo() const;
};

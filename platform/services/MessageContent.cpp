/*
 * Converts sender information between a content's "user" map and senderUserInfo; both directions
 * must use the same keys.
 */
#include "platform/services/MessageContent.h"

void MessageContent::decodeUserInfo(const QVariant& user)
{
    // Cleared first, so that input other than a map leaves no earlier sender behind. Missing keys
    // become empty strings, which encoding leaves out again.
    senderUserInfo.reset();
    if (user.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = user.toMap();
    MessagingUserInfo info;
    info.name = map.value("name").toString();
    info.portraitUri = map.value("icon").toString();
    info.userId = map.value("id").toString();
    senderUserInfo = info;
}

QVariantMap MessageContent::encodeUserInfo() const
{
    QVariantMap user;
    if (!senderUserInfo)
        return user;
    if (!senderUserInfo->name.isEmpty())
        user.insert("name", senderUserInfo->name);
    if (!senderUserInfo->portraitUri.isEmpty())
        user.insert("icon", senderUserInfo->portraitUri);
    if (!senderUserInfo->userId.isEmpty())
        user.insert("id", senderUserInfo->userId);
    return user;
}

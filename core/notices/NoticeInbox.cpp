#include "core/notices/NoticeInbox.h"

#include "core/notices/NoticeDecoder.h"
#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeStore.h"
#include "core/notices/NoticeTextMessage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace {
// An envelope with "mac" carries its notice encrypted in "res" under the key from that mac.
// A payload that names a kind other than its sender's is not stored: one sender must not
// plant notices among another's.
void storeEncryptedNotice(const QVariantMap& envelope, const QString& sender)
{
    const QString mac = envelope.value("mac").toString();
    UserDefaults::standard().setObject("rong_mac", mac);
    UserDefaults::standard().synchronize();
    const QVariant res = envelope.value("res");
    if (res.typeId() != QMetaType::QString)
        return;
    const auto payload = NoticeDecoder::decodeMessage(res.toString(), mac);
    if (!payload)
        return;
    const QVariant data = payload->value("data");
    const QString kind = payload->value("base").toMap().value("command").toString();
    // A payload without its notice or its kind cannot be stored, nor later dropped by kind.
    if (data.typeId() != QMetaType::QVariantMap || kind.isEmpty() || kind != sender)
        return;
    QVariantMap notice = data.toMap();
    notice.insert("msg_id", envelope.value("msg_id"));
    NoticeStore::append(kind, notice);
}
}

std::optional<QString> NoticeInbox::extraOf(const MessagingMessage& message)
{
    const auto* text = dynamic_cast<const NoticeTextMessage*>(message.content.get());
    if (!text)
        return std::nullopt;
    return text->extra;
}

void NoticeInbox::receiveMessage(const MessagingMessage& message)
{
    // Only the notice senders speak for the server: anything else could overwrite the notice
    // key or plant notices.
    if (!NoticeKinds::isNoticeKind(message.targetId))
        return;
    if (const auto extra = extraOf(message)) {
        const auto envelope = NoticeDecoder::jsonObject(*extra);
        if (!envelope)
            return;
        if (envelope->contains("mac"))
            storeEncryptedNotice(*envelope, message.targetId);
        else if (envelope->value("command").toString() == message.targetId)
            NoticeStore::append(message.targetId, *envelope);
        return;
    }
    if (message.targetId != NoticeKinds::videoKind)
        NotificationCenter::defaultCenter().post("PUSHNOTIFICATion");
}

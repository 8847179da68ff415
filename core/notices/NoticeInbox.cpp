#include "core/notices/NoticeInbox.h"

#include "core/notices/NoticeDecoder.h"
#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeStore.h"
#include "core/notices/NoticeTextMessage.h"
#include "core/session/Session.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace {
// An envelope with "mac" carries its notice encrypted in "res" under the key from that mac.
// A payload that names a kind other than its sender's is not stored: one sender must not
// plant notices among another's.
void storeEncryptedNotice(const QVariantMap& envelope, const QString& sender, const std::function<void()>& kept)
{
    const QString mac = envelope.value("mac").toString();
    UserDefaults::shared().setObject("rong_mac", mac);
    UserDefaults::shared().synchronize();
    const QVariant res = envelope.value("res");
    const auto payload =
        res.typeId() == QMetaType::QString ? NoticeDecoder::decodeMessage(res.toString(), mac) : std::nullopt;
    const QVariant data = payload ? payload->value("data") : QVariant();
    const QString kind = payload ? payload->value("base").toMap().value("command").toString() : QString();
    // A payload without its notice or its kind cannot be stored, nor later dropped by kind.
    if (data.typeId() != QMetaType::QVariantMap || kind.isEmpty() || kind != sender)
        return kept();
    QVariantMap notice = data.toMap();
    notice.insert("msg_id", envelope.value("msg_id"));
    NoticeStore::append(kind, notice, kept);
}
}

std::optional<QString> NoticeInbox::extraOf(const MessagingMessage& message)
{
    const auto* text = dynamic_cast<const NoticeTextMessage*>(message.content.get());
    if (!text)
        return std::nullopt;
    return text->extra;
}

bool NoticeInbox::receiveMessage(const MessagingMessage& message, const std::function<void()>& kept)
{
    const std::function<void()> done = kept ? kept : [] {};
    // Only the notice senders speak for the server: anything else could overwrite the notice
    // key or plant notices.
    if (!NoticeKinds::isNoticeKind(message.targetId)) {
        done();
        return true;
    }
    if (const auto extra = extraOf(message)) {
        const auto envelope = NoticeDecoder::jsonObject(*extra);
        if (!envelope) {
            done();
            return true;
        }
        // Delivered again (the app ended before the service heard it was kept, or the server
        // sent it twice): kept once, and shown once.
        if (NoticeStore::holds(envelope->value("msg_id").toString())) {
            done();
            return false;
        }
        if (envelope->contains("mac"))
            storeEncryptedNotice(*envelope, message.targetId, done);
        else if (envelope->value("command").toString() == message.targetId)
            NoticeStore::append(message.targetId, *envelope, done);
        else
            done();
        return true;
    }
    if (message.targetId != NoticeKinds::videoKind)
        NotificationCenter::shared().post(Session::noticesChangedNotification);
    done();
    return true;
}

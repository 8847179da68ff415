#pragma once

#include "tools/devserver/transport/MessagingHub.h"

#include <QVariantMap>

class SampleData;

// The notices the dev server sends, one per kind, made from its sample users: the other
// sample user comments on, likes, follows, asks... Each travels as the message's "extra", the
// envelope {"command", "mac", "res", "msg_id"} whose "res" is the payload
// {"base": {"command"}, "data": {...}} encrypted under the key derived from "mac".
class SampleNotices {
public:
    // The payload of a notice of `kind` for the user `recipientId`; `mediaBase` is the host the
    // pictures are served from. `about` names what the notice is really about (its sender,
    // question...), over the sample fields.
    static QVariantMap payload(SampleData& data, const QString& kind, const QString& recipientId,
                               const QString& mediaBase, const QVariantMap& about = {});
    // The mac the server hands a recipient's notices with.
    static QString macFor(const QString& recipientId);
    // The envelope text around a payload.
    static QString envelope(const QVariantMap& payload, const QString& mac, const QString& msgId);
    // The message that carries a notice of `kind` (the channel news kind carries only a text).
    static HubMessage message(SampleData& data, const QString& kind, const QString& recipientId,
                              const QString& mediaBase, const QString& msgId, const QVariantMap& about = {});
    // The custom message's wire form: {"content", "extra"}.
    static QByteArray content(const QString& text, const std::optional<QString>& extra);
    static bool isKind(const QString& kind);
    static QStringList kinds();
};

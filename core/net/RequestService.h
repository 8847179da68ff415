#pragma once

#include "core/net/ReplyHandlers.h"
#include "platform/net/HttpClient.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

// The one way to the app server: a command envelope in, the decoded reply map out.
class RequestService {
public:
    static RequestService& instance();

    // Adds the client fields, encrypts and posts the envelope. Exactly one callback runs later on
    // the main thread; none once `context` is gone. The reply's status is the caller's to judge.
    void send(QVariantMap envelope, ReplyHandler success, ErrorHandler failure,
                               QObject* context = nullptr);

    static QString endpoint();
    // What a reply that cannot be read (not Base64, wrong key, not UTF-8, not a JSON object) gives.
    static QString undecodableReplyText();

    // The plain JSON form of an envelope with the client fields added (also used by the bench).
    static QByteArray envelopeJson(QVariantMap& envelope);
    // The three form fields of a request: the sealed envelope, the device id, "lumeko".
    static FormFields requestForm(QVariantMap& envelope);
    static std::optional<QVariantMap> decodeReply(const QByteArray& body);

private:
    RequestService() = default;
    static void showNetworkAlertOnce();
};

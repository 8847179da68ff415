#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>
#include <vector>

// The messaging service's loopback protocol. The client first asks the navigation address
// (GET /messaging/navi on the app server's host, with its app key) for {"port"}, then opens a
// TCP connection to that port of the same host and exchanges one JSON object per line.
// Client to server: {"op": "connect", "app_key", "token"}, {"op": "logout"}, and {"op": "ack",
// "uid"} once the app has kept a message: until then the server delivers it again at every
// connection.
// Server to client: {"op": "connected", "user_id"}, {"op": "rejected"}, {"op": "error", "code"},
// {"op": "message", "target_id", "sender_user_id", "object_name", "content" (Base64), "uid",
// "sent_time", "left"} and {"op": "status", "status"}, after which the server closes.
// Header-only, with the foundation: the dev server speaks the same lines without linking the client.
class MessagingWire {
public:
    // A line longer than this is never legitimate; the reader drops the connection instead of
    // buffering without end.
    static constexpr qsizetype maxLineBytes = 4 * 1024 * 1024;

    static QByteArray line(const QVariantMap& object)
    {
        return QJsonDocument(QJsonObject::fromVariantMap(object)).toJson(QJsonDocument::Compact) + '\n';
    }

    // Takes every complete line off the front of `buffer`. Lines that are not JSON objects are
    // skipped. `overflow` is set when an unfinished line has grown past the limit.
    static std::vector<QVariantMap> takeLines(QByteArray& buffer, bool& overflow)
    {
        std::vector<QVariantMap> objects;
        qsizetype start = 0;
        for (qsizetype end = buffer.indexOf('\n'); end >= 0; end = buffer.indexOf('\n', start)) {
            const QByteArray text = buffer.mid(start, end - start).trimmed();
            start = end + 1;
            if (text.isEmpty())
                continue;
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
            if (error.error == QJsonParseError::NoError && doc.isObject())
                objects.push_back(doc.object().toVariantMap());
        }
        buffer.remove(0, start);
        overflow = buffer.size() > maxLineBytes;
        return objects;
    }
};

#pragma once

#include "core/model/PushedNoticeModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>
#include <optional>

// The notices the server pushed to the signed-in user, one kind at a time, 15 a page by a time
// cursor. Pages come back decoded.
class PushedNoticeCommands {
public:
    static constexpr int pageCount = 15;

    // "getpushedmsg" of `kind`: the notices sent at or before `timeMillis`, newest first (without
    // a cursor, the newest).
    static void pushedNotices(const QString& kind, const std::optional<QString>& timeMillis, QObject* context,
                              std::function<void(const PushedNoticePage&)> done, FailureHandler failed);

    // System notices: the text is the Base64 of UTF-8.
    static PushedNoticePage parseSystemNotices(const QVariantMap& reply);
    // The other kinds: the content record.
    static PushedNoticePage parseContentNotices(const QVariantMap& reply);
};

/*
 * Answers one page of a signed-in user's kept notices of a single kind, checking the request's
 * fields before the notice log is read.
 */
#include "tools/devserver/routes/NoticeListCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/PushedNoticeLog.h"
#include "tools/devserver/world/SampleNotices.h"

#include <QRegularExpression>

void NoticeListCommands::install(DevServer& server)
{
    server.route("getpushedmsg", [&server](const QVariantMap& env) {
        const auto viewer =
            server.data().userWhere("lumeko_token", env.value("base").toMap().value("lumeko_token").toString());
        if (!viewer)
            return CommandReply::fail(CommandReply::notSignedIn);
        const QVariantMap in = env.value("info").toMap();
        // An empty cursor passes, so a first request need not name a time; 19 digits is the length
        // of the largest signed 64-bit number.
        static const QRegularExpression millis(QStringLiteral("^\\d{0,19}$"));
        bool counted = false;
        const int count = in.value("msg_count").toString().toInt(&counted);
        const QString cursor = in.value("time_millis").toString();
        const QString kind = in.value("msg_command").toString();
        // The count must be a number from 1 to 100: "0", "101", "ten" and a missing count are
        // refused rather than adjusted. The kind must be a known one, so a mistyped kind gives an
        // error and not an empty list.
        if (!SampleNotices::isKind(kind) || !counted || count < 1 || count > 100 || !millis.match(cursor).hasMatch())
            return CommandReply::fail(CommandReply::badParameters);
        const QVariantList items =
            server.pushedNotices().page(viewer->value("user_id").toString(), kind, cursor, count, server.url("/media"));
        return CommandReply::ok(QVariantMap{{"msg_result", items}});
    });
}

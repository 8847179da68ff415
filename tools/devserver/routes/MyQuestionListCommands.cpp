/*
 * Answers the signed-in user's question lists and payout commands. The three lists share one route
 * builder that checks the session, then the page, and hands a row range to a query on the server's
 * questions, so they differ only in that query. The payout commands read the balance from the same
 * questions, while the WeChat binding lives in the state store: "bindingwechat" writes the row
 * that "validateauthorization" looks for.
 */
#include "tools/devserver/routes/MyQuestionListCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "platform/foundation/Clock.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/PageQuery.h"
#include "tools/devserver/world/SampleQuestions.h"
#include "tools/devserver/world/StateStore.h"

#include <limits>

namespace {

// A list of the signed-in user's: rows [first, first + count) for that user's id.
void routeOwnList(DevServer& server, const QString& command,
                  std::function<QVariantList(const QString& userId, int first, int count)> rows)
{
    // The query is copied into the handler, which runs long after this call has returned.
    server.route(command, [&server, rows](const QVariantMap& envelope) {
        const auto user = server.userOf(envelope);
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        const auto page = PageQuery::from(envelope.value("info").toMap());
        if (!page)
            return CommandReply::fail(CommandReply::badParameters);
        // The page is asked for unbounded positions because the list's length is not known here;
        // the query takes a count, so a page from 20 to 30 becomes first 20, count 10.
        const int first = page->first(PageQuery::unbounded);
        return CommandReply::ok(QVariantMap{
            {"page_result", rows(user->value("user_id").toString(), first, page->end(PageQuery::unbounded) - first)}});
    });
}

// Each of these commands takes the user from the session and none from "info", so nobody can read
// or bind for another user.
void installPayouts(DevServer& server)
{
    server.route("usermoneybalance", [&server](const QVariantMap& envelope) {
        const auto user = server.userOf(envelope);
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        const auto [income, expense] = server.questions().balance(user->value("user_id").toString());
        // The totals go out as text, not as numbers.
        return CommandReply::ok(
            QVariantMap{{"income_total", QString::number(income)}, {"expense_total", QString::number(expense)}});
    });
    server.route("bindingwechat", [&server](const QVariantMap& envelope) {
        const auto user = server.userOf(envelope);
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        const QVariantMap info = envelope.value("info").toMap();
        // Both ids are required before anything is written, so a half-filled request leaves an
        // earlier binding as it was.
        if (info.value("weixin_open_id").toString().isEmpty() || info.value("weixin_union_id").toString().isEmpty())
            return CommandReply::fail(QStringLiteral("微信授权信息不完整"));
        // Kept, as the wallet earnings are paid into: a restart does not undo it.
        server.state().run("INSERT OR REPLACE INTO payout_bindings (user_id, open_id, union_id, bound_at) "
                           "VALUES (?, ?, ?, ?)",
                           {user->value("user_id"), info.value("weixin_open_id").toString(),
                            info.value("weixin_union_id").toString(), Clock::current().now().toMSecsSinceEpoch()});
        return CommandReply::ok();
    });
    server.route("validateauthorization", [&server](const QVariantMap& envelope) {
        const auto user = server.userOf(envelope);
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        // Only the presence of a row matters: a match yields the value 1, which is valid, and no
        // match yields an invalid value, answered as "0".
        const bool bound =
            server.state().value("SELECT 1 FROM payout_bindings WHERE user_id = ?", {user->value("user_id")}).isValid();
        return CommandReply::ok(QVariantMap{{"authorization_status", bound ? "1" : "0"}});
    });
}
}

void MyQuestionListCommands::install(DevServer& server)
{
    // The handlers keep this reference, so it must name the server's own object and not a copy
    // local to install.
    SampleQuestions& questions = server.questions();
    routeOwnList(server, "getquestionfromuser", [&questions](const QString& user, int first, int count) {
        return questions.askedOf(user, first, count);
    });
    routeOwnList(server, "getquestiontovip", [&questions](const QString& user, int first, int count) {
        return questions.askedBy(user, first, count);
    });
    routeOwnList(server, "getquestionbywatched", [&questions](const QString& user, int first, int count) {
        return questions.watchedBy(user, first, count);
    });
    installPayouts(server);
}

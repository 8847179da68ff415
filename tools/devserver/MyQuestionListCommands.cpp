/*
 * Answers the signed-in user's question lists and the commands about their money and WeChat
 * binding. Each handler first finds the user by the envelope's token and works with that user's
 * id, never with one named in the request. The lists share one route that turns the page into a
 * first row and a count and leaves the rows to SampleQuestions, which also supplies the balance.
 * Bindings live in a small set shared by two handlers.
 */
#include "tools/devserver/MyQuestionListCommands.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/PageQuery.h"
#include "tools/devserver/SampleQuestions.h"

#include <QSet>
#include <limits>
#include <mutex>

namespace {
const QString notSignedIn = QStringLiteral("登录已过期，请重新登录");

// Stands in for the list's length, which is not known before the rows are fetched.
constexpr int unbounded = std::numeric_limits<int>::max();

std::optional<QVariantMap> viewer(DevServer& server, const QVariantMap& envelope)
{
    return server.data().userWhere("lumeko_token", envelope.value("base").toMap().value("lumeko_token").toString());
}

// A list of the signed-in user's: rows [first, first + count) for that user's id.
void routeList(DevServer& server, const QString& command,
               std::function<QVariantList(const QString& userId, int first, int count)> rows)
{
    server.route(command, [&server, rows](const QVariantMap& envelope) {
        const auto user = viewer(server, envelope);
        if (!user)
            return DevServer::fail(notSignedIn);
        const auto page = PageQuery::from(envelope.value("info").toMap());
        if (!page)
            return DevServer::fail(QStringLiteral("参数错误"));
        // first() and end() are given the same total, and their difference is the count to fetch:
        // a page from 20 to 40 asks for 20 rows starting at 20. Where the list really ends is left
        // to the function that fetches the rows.
        const int first = page->first(unbounded);
        return DevServer::ok(
            QVariantMap{{"page_result", rows(user->value("user_id").toString(), first, page->end(unbounded) - first)}});
    });
}

// Ids of users who have bound WeChat. Requests are answered on several threads, so the set is
// touched only under the mutex.
struct Bindings {
    std::mutex mutex;
    QSet<QString> users;
};

void installPayouts(DevServer& server)
{
    // Shared ownership keeps the set alive after this function returns, for as long as one of the
    // two handlers capturing it exists. It is held in memory only, so a new server starts with
    // nobody bound.
    auto bindings = std::make_shared<Bindings>();
    server.route("usermoneybalance", [&server](const QVariantMap& envelope) {
        const auto user = viewer(server, envelope);
        if (!user)
            return DevServer::fail(notSignedIn);
        const auto [income, expense] = server.questions().balance(user->value("user_id").toString());
        return DevServer::ok(
            QVariantMap{{"income_total", QString::number(income)}, {"expense_total", QString::number(expense)}});
    });
    server.route("bindingwechat", [&server, bindings](const QVariantMap& envelope) {
        const auto user = viewer(server, envelope);
        if (!user)
            return DevServer::fail(notSignedIn);
        const QVariantMap info = envelope.value("info").toMap();
        // Both ids must be given, but neither is kept: only the fact that this user is bound is
        // remembered. Binding again succeeds and changes nothing, as the set holds an id once.
        if (info.value("weixin_open_id").toString().isEmpty() || info.value("weixin_union_id").toString().isEmpty())
            return DevServer::fail(QStringLiteral("微信授权信息不完整"));
        std::lock_guard lock(bindings->mutex);
        bindings->users.insert(user->value("user_id").toString());
        return DevServer::ok();
    });
    server.route("validateauthorization", [&server, bindings](const QVariantMap& envelope) {
        const auto user = viewer(server, envelope);
        if (!user)
            return DevServer::fail(notSignedIn);
        std::lock_guard lock(bindings->mutex);
        // Answers "0" until bindingwechat has succeeded for this user, then "1".
        const bool bound = bindings->users.contains(user->value("user_id").toString());
        return DevServer::ok(QVariantMap{{"authorization_status", bound ? "1" : "0"}});
    });
}
}

// The three row functions have the same signature, so a mix-up would still compile:
// "getquestionfromuser" reads askedOf, while "getquestiontovip" reads askedBy. They hold a
// reference to the questions the server owns and are valid only while it lives.
void MyQuestionListCommands::install(DevServer& server)
{
    SampleQuestions& questions = server.questions();
    routeList(server, "getquestionfromuser", [&questions](const QString& user, int first, int count) {
        return questions.askedOf(user, first, count);
    });
    routeList(server, "getquestiontovip", [&questions](const QString& user, int first, int count) {
        return questions.askedBy(user, first, count);
    });
    routeList(server, "getquestionbywatched", [&questions](const QString& user, int first, int count) {
        return questions.watchedBy(user, first, count);
    });
    installPayouts(server);
}

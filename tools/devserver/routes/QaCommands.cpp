/*
 * Answers the question-and-answer commands by turning a request envelope into a call on the
 * server's SampleQuestions and the outcome into a CommandReply. The list commands share
 * routePages, which works out the page and leaves the rows to a callback. Commands that book or
 * confirm an order demand a signed-in user before they look at anything else, and a refusal from
 * SampleQuestions goes back with its own text. The handlers keep references to the server, so it
 * must outlive its routes.
 */
#include "tools/devserver/routes/QaCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/NoticeCommands.h"
#include "tools/devserver/routes/PageQuery.h"
#include "tools/devserver/world/ActionNotices.h"
#include "tools/devserver/world/PersonCard.h"
#include "tools/devserver/world/SampleQuestions.h"

#include <QRegularExpression>
#include <limits>

namespace {
// The signed-in user's id, or "" when the envelope's token names nobody.
QString viewerIdOf(DevServer& server, const QVariantMap& envelope)
{
    const auto user = server.userOf(envelope);
    return user ? user->value("user_id").toString() : QString();
}

// A list page of rows [first, first + count).
void routePages(DevServer& server, const QString& command, std::function<QVariantList(int, int)> rows)
{
    // The callback is copied into the handler, which runs long after this returns. It takes a
    // count, not an end, hence the subtraction: a page from 20 to 40 asks for rows(20, 20).
    server.route(command, [rows](const QVariantMap& envelope) {
        const auto page = PageQuery::from(DevServer::infoOf(envelope));
        if (!page)
            return CommandReply::fail(CommandReply::badParameters);
        const int first = page->first(PageQuery::unbounded);
        return CommandReply::ok(QVariantMap{{"page_result", rows(first, page->end(PageQuery::unbounded) - first)}});
    });
}

bool isOrderTime(const QVariantMap& envelope)
{
    // Wants digits, a dot and exactly six more digits: "12.345678" passes, "12.3456" and a missing
    // time do not.
    static const QRegularExpression form(QStringLiteral("^[0-9]+\\.[0-9]{6}$"));
    return form.match(envelope.value("base").toMap().value("time").toString()).hasMatch();
}

QVariantMap orderReply(const SampleQuestions::Outcome& outcome)
{
    // An empty refusal is what marks success; only then does the reply carry an order id.
    return outcome.refusal.isEmpty() ? CommandReply::ok(QVariantMap{{"order_id", outcome.orderId}})
                                     : CommandReply::fail(outcome.refusal);
}

QVariantMap onlook(DevServer& server, const QVariantMap& envelope)
{
    const QString viewer = viewerIdOf(server, envelope);
    if (viewer.isEmpty())
        return CommandReply::fail(CommandReply::notSignedIn);
    const QVariantMap in = DevServer::infoOf(envelope);
    if (!isOrderTime(envelope) || in.size() != 2)
        return CommandReply::fail(CommandReply::badParameters);
    return orderReply(
        server.questions().onlook(viewer, in.value("question_id").toString(), in.value("onlook_price").toString()));
}

QVariantMap askStar(DevServer& server, const QVariantMap& envelope)
{
    const QString asker = viewerIdOf(server, envelope);
    if (asker.isEmpty())
        return CommandReply::fail(CommandReply::notSignedIn);
    const QVariantMap in = DevServer::infoOf(envelope);
    const auto star = server.data().userWhere("user_id", in.value("answer_user").toString());
    if (!star || star->value("answer_droit").toString() != QLatin1String("1"))
        return CommandReply::fail(QStringLiteral("该用户暂不接受提问"));
    // With this flag a character outside the Base64 alphabet makes the result test false below;
    // without it such characters would be skipped and a garbled question accepted.
    const auto text = QByteArray::fromBase64Encoding(in.value("question_content").toString().toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const QString privacy = in.value("question_private").toString();
    // The limit counts decoded bytes, not characters: at three UTF-8 bytes for a common Chinese
    // character, 333 of them fit (999 bytes) and 334 do not.
    if (!isOrderTime(envelope) || !text || text.decoded.isEmpty() || text.decoded.size() > 1000
        || (privacy != QLatin1String("0") && privacy != QLatin1String("1")))
        return CommandReply::fail(CommandReply::badParameters);
    const QString starId = star->value("user_id").toString();
    const auto outcome = server.questions().ask(asker, starId, QString::fromUtf8(text.decoded),
                                                privacy == QLatin1String("1"), in.value("question_price").toString());
    // The notice refers to the new question by its id, so it follows ask() and is left out after a
    // refusal.
    if (outcome.refusal.isEmpty())
        ActionNotices::asked(server, outcome.questionId);
    return orderReply(outcome);
}

QVariantMap confirm(DevServer& server, const QVariantMap& envelope)
{
    const QString user = viewerIdOf(server, envelope);
    if (user.isEmpty())
        return CommandReply::fail(CommandReply::notSignedIn);
    const QVariantMap in = DevServer::infoOf(envelope);
    const auto state =
        server.questions().confirm(user, in.value("order_id").toString(), in.value("payment_flag").toString());
    if (!state)
        return CommandReply::fail(QStringLiteral("订单不存在"));
    return CommandReply::ok(QVariantMap{{"pay_state", *state}});
}
}

void QaCommands::install(DevServer& server)
{
    SampleQuestions& questions = server.questions();
    routePages(server, "topquestionrecommend",
               [&questions](int first, int count) { return questions.featuredPage(first, count); });
    routePages(server, "topquestionnew",
               [&questions](int first, int count) { return questions.newestAnswersPage(first, count); });
    routePages(server, "topquestionvip", [&server](int first, int count) {
        QVariantList rows;
        // mid() clips at the end of the ranking: the last page may be shorter, and one past the
        // end is an empty list, not a failure.
        for (const QString& id : PersonCard::starsByAnswers(server).mid(first, count)) {
            // An id without a card still gives a row, holding just the fields added below.
            QVariantMap row = PersonCard::of(server, id).value_or(QVariantMap());
            row.insert(
                {{"answer_authentic", row.value("user_authentic")}, {"user_state", "1"}, {"portrait_state", "1"}});
            rows.append(row);
        }
        return rows;
    });
    server.route("getquestioninfo", [&server](const QVariantMap& envelope) {
        // Signing in is optional here: without it the viewer id is "" and the question is still
        // looked up.
        const auto detail = server.questions().detail(DevServer::infoOf(envelope).value("question_id").toString(),
                                                      viewerIdOf(server, envelope));
        return detail ? CommandReply::ok(*detail) : CommandReply::fail(QStringLiteral("该问题不存在"));
    });
    server.route("onlookanswer", [&server](const QVariantMap& envelope) { return onlook(server, envelope); });
    server.route("submitquestiontovip", [&server](const QVariantMap& envelope) { return askStar(server, envelope); });
    server.route("confirmpayment", [&server](const QVariantMap& envelope) { return confirm(server, envelope); });
}

/*
 * Serves the question lists, question details, orders and payment confirmations out of one
 * SampleQuestions object shared by all handlers. Every command is registered through routeQa,
 * which adds the current pay switch to whatever the handler replies, and routePages builds the
 * paged lists on top of that. Buying takes two steps: an order command returns an "order_id", and
 * "confirmpayment" turns that id into a pay state. A test endpoint flips the switch while the
 * server runs.
 */
#include "tools/devserver/QaCommands.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/PageQuery.h"
#include "tools/devserver/SampleQuestions.h"

#include <QRegularExpression>
#include <httplib.h>
#include <memory>

namespace {
const QString notSignedIn = QStringLiteral("登录已过期，请重新登录");
const QString badParameters = QStringLiteral("参数错误");
using Questions = std::shared_ptr<SampleQuestions>;

QVariantMap info(const QVariantMap& envelope)
{
    return envelope.value("info").toMap();
}

// The signed-in user's id, or "" when the envelope's token names nobody.
QString viewerOf(DevServer& server, const QVariantMap& envelope)
{
    const QString token = envelope.value("base").toMap().value("lumeko_token").toString();
    // An absent token ends here, so the lookup is never asked for an account with an empty one.
    if (token.isEmpty())
        return {};
    const auto user = server.data().userWhere("lumeko_token", token);
    return user ? user->value("user_id").toString() : QString();
}

// The nested map comes out as a copy, so it has to be put back after the change. A reply without a
// "base" gets a new one.
QVariantMap withPaySwitch(QVariantMap reply, const Questions& questions)
{
    QVariantMap base = reply.value("base").toMap();
    base.insert("pay_switch", questions->paySwitch());
    reply.insert("base", base);
    return reply;
}

// The switch is read after the handler has run, on every reply, failures included. A change
// through the test endpoint thus shows in the very next answer without registering anything again.
void routeQa(DevServer& server, const Questions& questions, const QString& command,
             std::function<QVariantMap(const QVariantMap&)> handler)
{
    server.route(command, [questions, handler](const QVariantMap& envelope) {
        return withPaySwitch(handler(envelope), questions);
    });
}

// The total is fixed at registration, and the row function is called only for indexes below it. No
// sign-in is asked for: these lists are open to everyone.
void routePages(DevServer& server, const Questions& questions, const QString& command, int total,
                std::function<QVariantMap(int)> row)
{
    routeQa(server, questions, command, [total, row](const QVariantMap& envelope) {
        const auto page = PageQuery::from(info(envelope));
        if (!page)
            return DevServer::fail(badParameters);
        QVariantList rows;
        for (int i = page->first(total); i < page->end(total); ++i)
            rows.append(row(i));
        return DevServer::ok(QVariantMap{{"page_result", rows}});
    });
}

// An order's time needs whole seconds, a dot and exactly six decimals: "1735531200.123456" passes,
// "1735531200" and "1735531200.5" do not.
bool isOrderTime(const QVariantMap& envelope)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]+\\.[0-9]{6}$"));
    return form.match(envelope.value("base").toMap().value("time").toString()).hasMatch();
}

QVariantMap onlook(DevServer& server, SampleQuestions& questions, const QVariantMap& envelope)
{
    const QString viewer = viewerOf(server, envelope);
    if (viewer.isEmpty())
        return DevServer::fail(notSignedIn);
    const QVariantMap in = info(envelope);
    const QString questionId = in.value("question_id").toString();
    // The request must carry exactly two fields, so an additional one is refused even when the
    // price and question are present.
    if (!isOrderTime(envelope) || in.value("onlook_price").toString().isEmpty() || in.size() != 2)
        return DevServer::fail(badParameters);
    // The detail is fetched only to learn whether the question exists; no order is placed for an
    // unknown one.
    if (!questions.detail(questionId, viewer))
        return DevServer::fail(QStringLiteral("该问题不存在"));
    return DevServer::ok(QVariantMap{{"order_id", questions.placeOrder(viewer, "2", questionId)}});
}

QVariantMap askStar(DevServer& server, SampleQuestions& questions, const QVariantMap& envelope)
{
    const QString asker = viewerOf(server, envelope);
    if (asker.isEmpty())
        return DevServer::fail(notSignedIn);
    const QVariantMap in = info(envelope);
    const auto star = server.data().userWhere("user_id", in.value("answer_user").toString());
    // The star is checked before the text and time, so a request wrong in both respects reports
    // the star. An unknown user and one without the answer right get the same reply.
    if (!star || star->value("answer_droit").toString() != QLatin1String("1"))
        return DevServer::fail(QStringLiteral("该用户暂不接受提问"));
    // Strict decoding is asked for because the default skips characters outside the Base64
    // alphabet and would let damaged text through.
    const auto text = QByteArray::fromBase64Encoding(in.value("question_content").toString().toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!isOrderTime(envelope) || !text || text.decoded.isEmpty() || in.value("question_price").toString().isEmpty())
        return DevServer::fail(badParameters);
    // No question exists yet at this point, so the order carries an empty question id. The "1"
    // sets it apart from the "2" that onlook uses.
    return DevServer::ok(QVariantMap{{"order_id", questions.placeOrder(asker, "1", QString())}});
}

QVariantMap confirm(DevServer& server, SampleQuestions& questions, const QVariantMap& envelope)
{
    const QString user = viewerOf(server, envelope);
    if (user.isEmpty())
        return DevServer::fail(notSignedIn);
    // The order is looked up together with the user, and an absent result means there is no order
    // to confirm. Otherwise the state is passed on as it is.
    const auto state = questions.confirm(user, info(envelope).value("order_id").toString());
    if (!state)
        return DevServer::fail(QStringLiteral("订单不存在"));
    return DevServer::ok(QVariantMap{{"pay_state", *state}});
}
}

void QaCommands::install(DevServer& server)
{
    // Shared ownership keeps the questions alive after install returns, as every handler holds its
    // own copy of the pointer.
    auto questions = std::make_shared<SampleQuestions>([&server]() { return server.url("/media"); });
    routePages(server, questions, "topquestionrecommend", SampleQuestions::featuredCount,
               [questions](int i) { return questions->listItem(i, false); });
    routePages(server, questions, "topquestionnew", SampleQuestions::newCount,
               [questions](int i) { return questions->listItem(i, true); });
    routePages(server, questions, "topquestionvip", SampleQuestions::rankingCount,
               [questions](int i) { return questions->rankingItem(i); });
    // A viewer who is not signed in is passed on as an empty id rather than refused, so details
    // can be read without an account.
    routeQa(server, questions, "getquestioninfo", [&server, questions](const QVariantMap& envelope) {
        const auto detail =
            questions->detail(info(envelope).value("question_id").toString(), viewerOf(server, envelope));
        return detail ? DevServer::ok(*detail) : DevServer::fail(QStringLiteral("该问题不存在"));
    });
    routeQa(server, questions, "onlookanswer",
            [&server, questions](const QVariantMap& envelope) { return onlook(server, *questions, envelope); });
    routeQa(server, questions, "submitquestiontovip",
            [&server, questions](const QVariantMap& envelope) { return askStar(server, *questions, envelope); });
    routeQa(server, questions, "confirmpayment",
            [&server, questions](const QVariantMap& envelope) { return confirm(server, *questions, envelope); });
    server.post("/devserver/pay-switch",
                [&server, questions](const httplib::Request& request, httplib::Response& response) {
                    // The permission check comes before the switch is touched, so a refused
                    // request changes nothing.
                    if (!server.allowsTestEndpoints(request)) {
                        response.status = 403;
                        return;
                    }
                    // Only the exact value "false" switches off; a missing parameter reads as
                    // empty text and switches on.
                    const bool off = request.get_param_value("value") == "false";
                    questions->setPaySwitch(off ? QStringLiteral("false") : QStringLiteral("true"));
                    response.set_content(off ? "false" : "true", "text/plain");
                });
}

#include "tools/devserver/MyQuestionListCommands.h"

#include "platform/foundation/Clock.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/PageQuery.h"
#include "tools/devserver/SampleQuestions.h"

#include <QSet>
#include <QTimeZone>
#include <mutex>

namespace {
const QString notSignedIn = QStringLiteral("登录已过期，请重新登录");

struct Asker {
    const char* id;
    const char* name;
    const char* type;
};
const Asker askers[] = {{"10001", "陈跑跑", "1"}, {"10005", "李小球", "11"}, {"10006", "赵小飞", "1"}};
const char* const askTexts[] = {
    "林教练您好，我想跑进半马两小时，每周应该跑几次？",
    "长距离跑后小腿抽筋怎么办",
    "请问间歇跑和节奏跑有什么区别？各自适合什么阶段的跑者，每周安排几次比较合适，会不会太累？",
};
// Hours since asking, and the state, in turn: two open questions (one near its deadline), an
// answered one, an expired one.
struct Age {
    int hours;
    const char* state;
};
const Age ages[] = {{2, "0"}, {46, "0"}, {30, "10"}, {60, "-3"}};

QString serverTime(int hours)
{
    const QDateTime at = Clock::current().now().addSecs(-qint64(hours) * 3600).toTimeZone(QTimeZone(8 * 3600));
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(".0");
}

std::optional<QVariantMap> viewer(DevServer& server, const QVariantMap& envelope)
{
    return server.data().userWhere("lumeko_token", envelope.value("base").toMap().value("lumeko_token").toString());
}

QVariantMap askedOfMe(const QString& media, int i)
{
    const Asker& who = askers[i % 3];
    const Age& age = ages[i % 4];
    const bool answered = QLatin1String(age.state) == QLatin1String("10");
    return {{"question_id", QString::number(41001 + i)},
            {"question_text", QString::fromUtf8(askTexts[i % 3])},
            {"question_time", serverTime(age.hours + i)},
            {"question_private", i % 5 == 1 ? "1" : "0"},
            {"question_state", age.state},
            {"user_id", who.id},
            {"user_type", who.type},
            {"user_name", QString::fromUtf8(who.name)},
            {"portrait_uri", media + "/avatar-10001.png"},
            {"video_id", answered ? QString::number(51001 + i) : QString()},
            {"video_time", answered ? serverTime(age.hours + i - 5) : QString()}};
}

QVariantMap myQuestion(const SampleQuestions& samples, int i)
{
    QVariantMap item = samples.listItem(i, false);
    const Age& age = ages[i % 4];
    // The rows of one's own questions show the star asked.
    item.insert({{"question_id", QString::number(42001 + i)},
                 {"question_state", age.state},
                 {"question_time", serverTime(age.hours + i)},
                 {"user_id", item.value("answer_user_id")},
                 {"user_type", item.value("answer_user_type")},
                 {"user_name", item.value("answer_user_name")},
                 {"portrait_uri", item.value("answer_portrait_uri")}});
    return item;
}

void routeList(DevServer& server, const QString& command, int total, std::function<QVariantMap(int)> row,
               std::function<bool(const QVariantMap& user)> listsFor = {})
{
    server.route(command, [&server, total, row, listsFor](const QVariantMap& envelope) {
        const auto user = viewer(server, envelope);
        if (!user)
            return DevServer::fail(notSignedIn);
        const auto page = PageQuery::from(envelope.value("info").toMap());
        if (!page)
            return DevServer::fail(QStringLiteral("参数错误"));
        const int count = !listsFor || listsFor(*user) ? total : 0;
        QVariantList rows;
        for (int i = page->first(count); i < page->end(count); ++i)
            rows.append(row(i));
        return DevServer::ok(QVariantMap{{"page_result", rows}});
    });
}

struct Bindings {
    std::mutex mutex;
    QSet<QString> users;
};

void installPayouts(DevServer& server)
{
    auto bindings = std::make_shared<Bindings>();
    server.route("usermoneybalance", [&server](const QVariantMap& envelope) {
        if (!viewer(server, envelope))
            return DevServer::fail(notSignedIn);
        return DevServer::ok(QVariantMap{{"income_total", "12345"}, {"expense_total", "600"}});
    });
    server.route("bindingwechat", [&server, bindings](const QVariantMap& envelope) {
        const auto user = viewer(server, envelope);
        if (!user)
            return DevServer::fail(notSignedIn);
        const QVariantMap info = envelope.value("info").toMap();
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
        const bool bound = bindings->users.contains(user->value("user_id").toString());
        return DevServer::ok(QVariantMap{{"authorization_status", bound ? "1" : "0"}});
    });
}
}

void MyQuestionListCommands::install(DevServer& server)
{
    auto samples = std::make_shared<SampleQuestions>([&server]() { return server.url("/media"); });
    routeList(
        server, "getquestionfromuser", askedOfMeCount, [&server](int i) { return askedOfMe(server.url("/media"), i); },
        [](const QVariantMap& user) { return user.value("answer_droit").toString() == QLatin1String("1"); });
    routeList(server, "getquestiontovip", myQuestionCount, [samples](int i) { return myQuestion(*samples, i); });
    routeList(server, "getquestionbywatched", watchedCount, [samples](int i) {
        QVariantMap item = samples->listItem(i + 4, false);
        item.insert("question_state", "10");
        return item;
    });
    installPayouts(server);
}

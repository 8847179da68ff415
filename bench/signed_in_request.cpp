// What a signed-in request costs as accounts grow: the median time of "getuserinfo" sent with the
// newest account's token, through the socket as the app sends it, with 100 accounts stored and
// with 10,000. Each server keeps its accounts in a data file of its own, seeded as registrations
// leave them. Its goal: the cost with 10,000 at most 1.2 times the cost with 100.
#include "tools/devserver/DevServer.h"

#include "RatioLine.h"
#include "tools/devserver/StateStore.h"
#include "tools/devserver/WireCodec.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <vector>

namespace {
const QString mac = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
constexpr int rounds = 301;

// A session of the newest of `count` accounts seeded into the server's file.
QString seedAccounts(DevServer& server, int count)
{
    QString token;
    server.state().transaction([&]() {
        for (int i = 0; i < count; ++i)
            token = server.data()
                        .openSession(
                            server.data()
                                .addUser({{"mobile_number", QStringLiteral("170%1").arg(i, 8, 10, QLatin1Char('0'))},
                                          {"password_digest", "0123456789abcdef0123456789abcdef"},
                                          {"user_name", QStringLiteral("跑者%1").arg(i)}})
                                .value("user_id")
                                .toString())
                        .session;
    });
    return token;
}

std::string sealed(const QString& token)
{
    const QVariantMap envelope{{"base", QVariantMap{{"command", "getuserinfo"}, {"lumeko_token", token}}},
                               {"info", QVariantMap{{"user_id", "10002"}}}};
    return WireCodec::encrypt(QJsonDocument(QJsonObject::fromVariantMap(envelope)).toJson(QJsonDocument::Compact), mac)
        .toStdString();
}

// The median milliseconds of the signed-in request with `accounts` stored; -1 when it failed.
double medianWith(int accounts)
{
    QTemporaryDir folder;
    DevServer server;
    if (!folder.isValid() || !server.useDataFolder(folder.path()).isEmpty() || !server.start())
        return -1;
    const QString token = seedAccounts(server, accounts);
    httplib::Client client("127.0.0.1", server.port());
    const httplib::Params form{{"data", sealed(token)}, {"mac", mac.toStdString()}, {"imei", "lumeko"}};
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto reply = client.Post("/lumeko/zqv/vszqvfori.do", form);
        if (!reply || reply->status != 200)
            return -1;
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const double few = medianWith(100);
    const double many = medianWith(10000);
    std::printf("signed-in request: %.3f ms with 100 accounts, %.3f ms with 10000\n", few, many);
    const double ratio = few > 0 && many > 0 ? many / few : 999;
    return printRatioLine("signed-in-request-10000-vs-100-accounts", ratio, 1.2) ? 0 : 2;
}

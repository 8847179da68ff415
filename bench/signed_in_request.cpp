// What a signed-in request costs as accounts grow: the time of "getuserinfo" sent with the
// newest account's token, through the socket as the app sends it, with 100 accounts stored and
// with 10,000 (the tenth percentile of 301 requests to each, taking turns). Each server keeps its accounts in a data
// file of its own, seeded as registrations leave them. Its goal: the cost with 10,000 at most 1.2 times the cost with
// 100.
#include "tools/devserver/DevServer.h"

#include "RatioLine.h"
#include "tools/devserver/transport/WireCodec.h"
#include "tools/devserver/world/PasswordHash.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/StateStore.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <memory>
#include <vector>

namespace {
const QString mac = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
constexpr int rounds = 301;

// A session of the newest of `count` accounts seeded into the server's file.
QString seedAccounts(DevServer& server, int count)
{
    // Kept as a registration leaves it; hashed once, so seeding takes no minutes of scrypt.
    const QString kept = PasswordHash::of(SampleData::passwordDigest("seeded"));
    QString token;
    server.state().transaction([&]() {
        for (int i = 0; i < count; ++i)
            token = server.data()
                        .openSession(
                            server.data()
                                .addUser({{"mobile_number", QStringLiteral("170%1").arg(i, 8, 10, QLatin1Char('0'))},
                                          {"password_hash", kept},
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

// A server with `accounts` stored and the newest account's signed-in request to it.
struct Seeded {
    explicit Seeded(int accounts)
    {
        if (!folder.isValid() || !server.useDataFolder(folder.path()).isEmpty() || !server.start())
            return;
        const QString token = seedAccounts(server, accounts);
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
        form = {{"data", sealed(token)}, {"mac", mac.toStdString()}, {"imei", "lumeko"}};
    }
    // The request's milliseconds; -1 when it failed.
    double once()
    {
        if (!client)
            return -1;
        const auto start = std::chrono::steady_clock::now();
        const auto reply = client->Post("/lumeko/zqv/vszqvfori.do", form);
        if (!reply || reply->status != 200)
            return -1;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    QTemporaryDir folder;
    DevServer server;
    std::unique_ptr<httplib::Client> client;
    httplib::Params form;
};

// The tenth percentile: a busy neighbour only ever adds time to a request, so the fast end of
// many is what it moves least, where the median moved with whatever else the machine ran.
double lowPercentile(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 10];
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Seeded small(100);
    Seeded large(10000);
    // The two servers take turns, so a busy spell of the machine weighs on both alike.
    std::vector<double> fewTimes;
    std::vector<double> manyTimes;
    bool failed = false;
    for (int i = 0; i < rounds && !failed; ++i) {
        fewTimes.push_back(small.once());
        manyTimes.push_back(large.once());
        failed = fewTimes.back() < 0 || manyTimes.back() < 0;
    }
    const double few = failed ? -1 : lowPercentile(fewTimes);
    const double many = failed ? -1 : lowPercentile(manyTimes);
    std::printf("signed-in request, tenth percentile: %.3f ms with 100 accounts, %.3f ms with 10000\n", few, many);
    const double ratio = few > 0 && many > 0 ? many / few : 999;
    return printRatioLine("signed-in-request-10000-vs-100-accounts", ratio, 1.2) ? 0 : 2;
}

// The dev server under load, through its socket as any client reaches it. Four figures:
//  - a real request's time while 1,200 clients trickle half-sent heads, more than the server's
//    shipped cap on connections (1,024), against the same request on an idle server (the fastest
//    of 55 requests each: a busy neighbour only ever adds time, so the fastest is what it moves
//    least), and the share of those real requests refused or left unanswered. Both figures are a
//    tenth of a millisecond or so, and on a machine running several times more threads than it
//    has cores their ratio ran from 0.3 to 1.2 between runs (their tenth percentiles swung from 0.5
//    to 11): its limit is 10, which a request that waits for a slot (up to the 10-s head
//    deadline of the slow clients) or is refused (counted as 1e9 ms) passes by thousands;
//  - resets and failures among 100 clients connecting at once, again and again for a while;
//  - the 95th percentile of a signed-in app's commands (feeds, the detail, comments, person pages,
//    likes and plays, through the wire's encryption) while 100 clients send them at once,
//    against the same with one client: how much waiting in line the server adds. The server
//    answers on one thread per connection but keeps its state behind one lock, so 100 clients
//    wait their turn one after another: on a machine at load 17 to 31 it ran at 119 to 122 (45 ms
//    alone, 5.4 to 5.7 s with 100, the slowest 9 to 10 s). The line is already one long, so the
//    figure follows its length and its fairness rather than the cost of a turn: a command slower
//    for everyone moves both sides alike, and even the whole request put in one more line ran at
//    99 (its cost shows in the commands counted). Its limit is 200: turns handed out so unevenly
//    that the slowest clients wait twice their share, or clients left waiting outside the line;
//  - the server's resident memory after a client streams a 1 GB chunked body at it.
// Each ends as a RATIO line (bench/support/RatioLine).
#include "tools/devserver/DevServer.h"

#include "ResidentMemory.h"

#include "RatioLine.h"
#include "tools/devserver/transport/WireCodec.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

int connectTo(quint16 port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // A request that waits longer than this counts as stalled.
    const timeval limit{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

// One GET of a small picture; its time in milliseconds, or -1 when it failed.
double realRequest(quint16 port)
{
    const auto start = Clock::now();
    const int fd = connectTo(port);
    if (fd < 0)
        return -1;
    char buffer[4096];
    const bool ok = sendAll(fd, "GET /media/avatar-10001.png HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
        && recv(fd, buffer, sizeof buffer, 0) > 12 && std::string(buffer, 12) == "HTTP/1.1 200";
    close(fd);
    return ok ? std::chrono::duration<double, std::milli>(Clock::now() - start).count() : -1;
}

// `count` real requests' times appended to `times`; a failed one counts as the longest. Returns
// how many failed.
int requestsInto(quint16 port, int count, std::vector<double>& times)
{
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const double time = realRequest(port);
        failed += time < 0;
        times.push_back(time < 0 ? 1e9 : time);
    }
    return failed;
}

double fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

double percentile95(std::vector<double> times)
{
    if (times.empty())
        return 1e9;
    const auto at = times.begin() + qsizetype(double(times.size() - 1) * 0.95);
    std::nth_element(times.begin(), at, times.end());
    return *at;
}

const QString mac = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
// The limit of the 95th percentile with 100 clients against one client's; see the top.
constexpr double commandP95Limit = 200;

// What a signed-in app sends most: its feeds, a video's detail and comments, person pages, a like
// and a play report.
const std::vector<std::pair<const char*, QVariantMap>>& appCommands()
{
    static const QVariantMap page{{"page_size", "20"}, {"page_index", "0"}};
    static const std::vector<std::pair<const char*, QVariantMap>> commands{
        {"recommend", page},
        {"homepagehot", page},
        {"getvideoinfo", {{"video_id", "30001"}}},
        {"getusercommentinfo", {{"root_id", "30001"}, {"page_size", "20"}, {"page_index", "0"}}},
        {"getuserinfo", {{"user_id", "10002"}}},
        {"userachievement", {{"user_id", "10002"}, {"page_size", "20"}, {"page_index", "0"}}},
        {"praisevideodo", {{"video_id", "30004"}, {"action_mark", "true"}}},
        {"addvideoplaycount",
         {{"video_statistic", QVariantList{QVariantMap{{"video_id", "30001"}, {"play_count", "1"}}}}}},
    };
    return commands;
}

// One client of the app: its own connection and session, sending the commands in turn.
class AppClient {
public:
    AppClient(quint16 port, const QString& token, size_t first) : client_("127.0.0.1", port), next_(first)
    {
        client_.set_keep_alive(true);
        client_.set_read_timeout(60, 0);
        for (const auto& [command, info] : appCommands()) {
            const QVariantMap envelope{{"base", QVariantMap{{"command", command}, {"lumeko_token", token}}},
                                       {"info", info}};
            const QByteArray data =
                WireCodec::encrypt(QJsonDocument(QJsonObject::fromVariantMap(envelope)).toJson(QJsonDocument::Compact),
                                   mac);
            forms_.push_back({{"data", data.toStdString()}, {"mac", mac.toStdString()}, {"imei", "lumeko"}});
        }
    }
    // The next command's milliseconds; -1 when it failed or was refused.
    double once()
    {
        const httplib::Params& form = forms_[next_++ % forms_.size()];
        const auto start = Clock::now();
        const auto reply = client_.Post("/lumeko/zqv/vszqvfori.do", form);
        const double time = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!reply || reply->status != 200)
            return -1;
        const auto decoded = WireCodec::decodeEnvelope(QByteArray::fromStdString(reply->body), mac);
        return decoded && decoded->value("base").toMap().value("status").toString() == QLatin1String("0") ? time : -1;
    }

private:
    httplib::Client client_;
    std::vector<httplib::Params> forms_;
    size_t next_;
};

// The commands' times with `clients` clients sending them at once for `seconds`; a failed one
// counts as the longest. `failures` counts them.
std::vector<double> commandTimes(DevServer& server, int clients, int seconds, int& failures)
{
    std::vector<std::vector<double>> each(static_cast<size_t>(clients));
    std::atomic<int> failed{0};
    std::vector<std::unique_ptr<AppClient>> apps;
    for (int i = 0; i < clients; ++i)
        apps.push_back(std::make_unique<AppClient>(
            server.port(), server.data().openSession(i % 2 ? QStringLiteral("10002") : QStringLiteral("10001")).session,
            size_t(i)));
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i]() {
            while (Clock::now() < until) {
                const double time = apps[size_t(i)]->once();
                failed += time < 0;
                each[size_t(i)].push_back(time < 0 ? 1e9 : time);
            }
        });
    for (auto& thread : threads)
        thread.join();
    failures += failed;
    std::vector<double> all;
    for (const auto& times : each)
        all.insert(all.end(), times.begin(), times.end());
    return all;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // More than the shipped cap on connections, which this measures as it ships.
    constexpr int slowClients = 1200;
    DevServer server;
    if (!server.start())
        return 1;
    const quint16 port = server.port();

    // Slow clients: each sends a header line, then one more byte every two seconds. Rounds with and
    // without them take turns, so that a busy spell of the machine weighs on both alike.
    std::vector<double> idleTimes;
    std::vector<double> loadedTimes;
    size_t connected = 0;
    int loadedFailures = 0;
    std::vector<double> warmUp;
    requestsInto(port, 5, warmUp);
    for (int round = 0; round < 5; ++round) {
        requestsInto(port, 11, idleTimes);
        std::atomic<bool> stop{false};
        std::vector<int> slow;
        for (int i = 0; i < slowClients; ++i)
            if (const int fd = connectTo(port);
                fd >= 0 && sendAll(fd, "POST /lumeko/zqv/vszqvfori.do HTTP/1.1\r\nHost: x\r\n"))
                slow.push_back(fd);
        std::thread trickle([&]() {
            while (!stop) {
                for (const int fd : slow)
                    sendAll(fd, "X");
                for (int i = 0; i < 20 && !stop; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        loadedFailures += requestsInto(port, 11, loadedTimes);
        stop = true;
        trickle.join();
        connected = round == 0 ? slow.size() : std::min(connected, slow.size());
        for (const int fd : slow)
            close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const double idle = fastest(idleTimes);
    const double loaded = fastest(loadedTimes);
    std::printf("real request, fastest: %.2f ms idle, %.2f ms beside %zu slow clients; %d of %zu refused or "
                "unanswered beside them\n",
                idle, loaded, connected, loadedFailures, loadedTimes.size());

    // 100 clients at once, rounds for ten seconds.
    std::atomic<int> failures{0};
    int requests = 0;
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < until) {
        std::vector<std::thread> clients;
        for (int i = 0; i < 100; ++i)
            clients.emplace_back([&]() {
                if (realRequest(port) < 0)
                    ++failures;
            });
        for (auto& client : clients)
            client.join();
        requests += 100;
    }
    std::printf("parallel clients: %d failed of %d\n", failures.load(), requests);

    // A signed-in app's commands: one client alone, then 100 at once, in turns.
    int commandFailures = 0;
    std::vector<double> alone;
    std::vector<double> crowd;
    commandTimes(server, 1, 1, commandFailures);
    commandFailures = 0;
    for (int round = 0; round < 3; ++round) {
        const std::vector<double> one = commandTimes(server, 1, 3, commandFailures);
        alone.insert(alone.end(), one.begin(), one.end());
        const std::vector<double> many = commandTimes(server, 100, 10, commandFailures);
        crowd.insert(crowd.end(), many.begin(), many.end());
    }
    const double aloneP95 = percentile95(alone);
    const double crowdP95 = percentile95(crowd);
    std::printf("app commands, 95th percentile: %.2f ms with one client (%zu commands), %.2f ms with 100 (%zu "
                "commands, slowest %.1f ms); %d failed\n",
                aloneP95, alone.size(), crowdP95, crowd.size(), *std::max_element(crowd.begin(), crowd.end()),
                commandFailures);

    // A chunked body of 1 GB, sent for as long as the server reads it.
    const double before = ResidentMemory::mebibytes();
    const int fd = connectTo(port);
    std::string chunk = "100000\r\n" + std::string(0x100000, 'a') + "\r\n";
    qint64 streamed = 0;
    if (fd >= 0
        && sendAll(fd, "POST /lumeko/zqv/vszqvfori.do HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"))
        while (streamed < (qint64(1) << 30) && sendAll(fd, chunk))
            streamed += 0x100000;
    if (fd >= 0)
        close(fd);
    const double after = ResidentMemory::mebibytes();
    std::printf("chunked body: %lld MiB taken of 1024, resident %.1f MiB before, %.1f MiB after\n",
                static_cast<long long>(streamed >> 20), before, after);

    server.stop();
    bool met = printRatioLine("devserver-1200-slow-clients-request-vs-idle", loaded / std::max(idle, 0.01), 10);
    met = printRatioLine("devserver-1200-slow-clients-refused-share",
                         double(loadedFailures) / double(loadedTimes.size()), 0)
        && met;
    met = printRatioLine("devserver-parallel-clients-failed-share", double(failures) / std::max(requests, 1), 0) && met;
    met =
        printRatioLine("devserver-100-clients-command-p95-vs-one", crowdP95 / std::max(aloneP95, 0.01), commandP95Limit)
        && met;
    met = printRatioLine("devserver-100-clients-command-failed-share",
                         double(commandFailures) / double(std::max<size_t>(alone.size() + crowd.size(), 1)), 0)
        && met;
    met = printRatioLine("devserver-chunked-1gb-resident-mib", after, 200) && met;
    return met ? 0 : 2;
}

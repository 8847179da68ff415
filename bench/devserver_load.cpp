// The dev server under load, through its socket as any client reaches it. Three figures:
//  - a real request's time while 1,200 clients trickle half-sent heads, more than the server's
//    shipped cap on connections (1,024), against the same request on an idle server (the fastest
//    of 55 requests each: a busy neighbour only ever adds time, so the fastest is what it moves
//    least), and the share of those real requests refused or left unanswered. Both figures are a
//    tenth of a millisecond or so, and on a machine running several times more threads than it
//    has cores their ratio ran from 0.3 to 1.2 between runs (their tenth percentiles swung from 0.5
//    to 11): its limit is 10, which a request that waits for a slot (up to the 10-s head
//    deadline of the slow clients) or is refused (counted as 1e9 ms) passes by thousands;
//  - resets and failures among 100 clients connecting at once, again and again for a while;
//  - the server's resident memory after a client streams a 1 GB chunked body at it.
// Each ends as a RATIO line (bench/support/RatioLine).
#include "tools/devserver/DevServer.h"

#include "ResidentMemory.h"

#include "RatioLine.h"

#include <QCoreApplication>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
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
    met = printRatioLine("devserver-chunked-1gb-resident-mib", after, 200) && met;
    return met ? 0 : 2;
}

#include "tools/devserver/transport/CappedHttpServer.h"

#include "tools/devserver/transport/ConnectionThreads.h"
#include "tools/devserver/transport/HeadDeadlineStream.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// An answer given before the request's body was read (an upload refused at its token or its
// length) must reach a client still sending: closing with its bytes unread would reset the
// connection, and the client would lose the answer with it. So the server's side is closed first,
// and what the client still sends is read and dropped until it closes too, for a short while at
// most and never past a stop.
void lingeringClose(int sock, const std::function<bool()>& running)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto lingering = std::chrono::seconds(2);
    ::shutdown(sock, SHUT_WR);
    const auto until = Clock::now() + lingering;
    char dropped[16 * 1024];
    while (Clock::now() < until && running()) {
        pollfd entry{sock, POLLIN, 0};
        const int ready = ::poll(&entry, 1, 50);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready > 0 && ::recv(sock, dropped, sizeof dropped, 0) <= 0)
            break;
    }
}
}

thread_local bool CappedHttpServer::bodyLeftUnread = false;

void CappedHttpServer::answeringBeforeBody()
{
    bodyLeftUnread = true;
}

bool CappedHttpServer::process_and_close_socket(int sock)
{
    bodyLeftUnread = false;
    bool served = false;
    const bool held = !ConnectionThreads::refusing() && ConnectionThreads::holding(sock);
    if (held) {
        using std::chrono::microseconds;
        using std::chrono::seconds;
        HeadDeadlineStream stream(sock, HeadDeadlineStream::Clock::now() + seconds(headDeadlineSeconds_),
                                  seconds(read_timeout_sec_) + microseconds(read_timeout_usec_),
                                  seconds(write_timeout_sec_) + microseconds(write_timeout_usec_),
                                  &ConnectionThreads::headArrived);
        bool closed = false;
        served = process_request(stream, true, closed, nullptr);
    }
    ConnectionThreads::releasing();
    if (held && bodyLeftUnread)
        lingeringClose(sock, [this]() { return is_running(); });
    else
        ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

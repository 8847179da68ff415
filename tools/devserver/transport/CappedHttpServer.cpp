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
// and what the client still sends is read and dropped until it closes too: as long as it keeps
// sending, up to half a minute, and never past a silence as long as a request's read timeout nor
// past a stop. A busy machine may take its time sending a large body; a fixed short wait would
// reset it there.
void lingeringClose(int sock, std::chrono::microseconds silence, const std::function<bool()>& running)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto lingering = std::chrono::seconds(30);
    ::shutdown(sock, SHUT_WR);
    const auto until = Clock::now() + lingering;
    auto quietUntil = Clock::now() + silence;
    char dropped[16 * 1024];
    for (auto now = Clock::now(); now < until && now < quietUntil && running(); now = Clock::now()) {
        pollfd entry{sock, POLLIN, 0};
        const int ready = ::poll(&entry, 1, 50);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready > 0) {
            if (::recv(sock, dropped, sizeof dropped, 0) <= 0)
                break;
            quietUntil = Clock::now() + silence;
        }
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
        lingeringClose(sock, std::chrono::seconds(read_timeout_sec_) + std::chrono::microseconds(read_timeout_usec_),
                       [this]() { return is_running(); });
    else
        ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

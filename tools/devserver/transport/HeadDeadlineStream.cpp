/*
 * Gives the HTTP library one connected socket whose request head must arrive by a single fixed
 * deadline. A read is served from a small buffer, and only when that is empty does it poll and
 * receive again. The bytes handed out are also scanned for the blank line that ends the head.
 * Until it has been seen, each wait is cut to the time left before the deadline; from then on the
 * plain read timeout applies.
 */
#include "tools/devserver/transport/HeadDeadlineStream.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {
using std::chrono::microseconds;

template <typename Address> void addressOf(Address fetch, int fd, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    port = 0;
    if (fetch(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    char host[NI_MAXHOST];
    if (getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) == 0)
        ip = host;
    if (address.ss_family == AF_INET)
        port = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    else if (address.ss_family == AF_INET6)
        port = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
}
}

HeadDeadlineStream::HeadDeadlineStream(int fd, Clock::time_point headDeadline, microseconds readTimeout,
                                       microseconds writeTimeout, std::function<void()> headEnded)
    : fd_(fd), headDeadline_(headDeadline), readTimeout_(readTimeout), writeTimeout_(writeTimeout),
      onHeadEnd_(std::move(headEnded))
{
}

microseconds HeadDeadlineStream::readWait() const
{
    if (headEnded_)
        return readTimeout_;
    // Past the deadline the difference is negative, which waitFor answers at once as a timeout.
    return std::min(readTimeout_, std::chrono::duration_cast<microseconds>(headDeadline_ - Clock::now()));
}

bool HeadDeadlineStream::waitFor(short events, microseconds wait) const
{
    if (wait.count() <= 0)
        return false;
    pollfd entry{fd_, events, 0};
    // Rounded up to whole milliseconds: 1500 microseconds wait 2 ms, and 1 microsecond waits 1 ms
    // instead of polling without any wait.
    const int milliseconds = int(std::max<long long>(1, (wait.count() + 999) / 1000));
    int ready = 0;
    do
        ready = ::poll(&entry, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool HeadDeadlineStream::is_readable() const
{
    return begin_ < end_ || waitFor(POLLIN, readWait());
}

bool HeadDeadlineStream::is_writable() const
{
    return waitFor(POLLOUT, writeTimeout_);
}

ssize_t HeadDeadlineStream::read(char* ptr, size_t size)
{
    if (begin_ == end_) {
        if (!is_readable())
            return -1;
        ssize_t received = 0;
        do
            received = ::recv(fd_, buffer_, sizeof buffer_, 0);
        while (received < 0 && errno == EINTR);
        // Zero means the peer has closed its side, a negative value an error; either way the
        // buffer stays empty.
        if (received <= 0)
            return received;
        begin_ = 0;
        end_ = size_t(received);
    }
    const size_t taken = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, taken);
    begin_ += taken;
    noteHead(ptr, taken);
    return ssize_t(taken);
}

// The match count outlives the call, so a blank line split over two reads is still found. A '\r'
// that breaks a match may begin the next one and so counts as 1: "\r\r\n\r\n" goes 1, 1, 2, 3, 4.
void HeadDeadlineStream::noteHead(const char* bytes, size_t size)
{
    static const char blankLine[] = "\r\n\r\n";
    for (size_t i = 0; i < size && !headEnded_; ++i) {
        if (bytes[i] == blankLine[headEndMatched_])
            ++headEndMatched_;
        else
            headEndMatched_ = bytes[i] == '\r' ? 1 : 0;
        headEnded_ = headEndMatched_ == 4;
        if (headEnded_ && onHeadEnd_)
            onHeadEnd_();
    }
}

ssize_t HeadDeadlineStream::write(const char* ptr, size_t size)
{
    if (!is_writable())
        return -1;
    ssize_t sent = 0;
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE. The
    // result may be less than `size`.
    do
        sent = ::send(fd_, ptr, size, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent;
}

void HeadDeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    addressOf(::getpeername, fd_, ip, port);
}

void HeadDeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    addressOf(::getsockname, fd_, ip, port);
}

#include "tools/devserver/transport/CappedHttpServer.h"

#include "tools/devserver/transport/ConnectionThreads.h"
#include "tools/devserver/transport/HeadDeadlineStream.h"

#include <sys/socket.h>
#include <unistd.h>

bool CappedHttpServer::process_and_close_socket(int sock)
{
    bool served = false;
    if (!ConnectionThreads::refusing() && ConnectionThreads::holding(sock)) {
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
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

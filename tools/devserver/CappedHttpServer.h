#pragma once

#include <httplib.h>

// The HTTP server with the limits a real one keeps on who holds its connections: a connection past
// the cap (see ConnectionThreads) is closed unread, and every other must send its whole request
// head within a deadline. One request per connection.
class CappedHttpServer : public httplib::Server {
public:
    // Set before the server listens.
    void setHeadDeadline(int seconds) { headDeadlineSeconds_ = seconds; }

private:
    bool process_and_close_socket(int sock) override;

    int headDeadlineSeconds_ = 10;
};

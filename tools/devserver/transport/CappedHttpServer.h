#pragma once

#include <httplib.h>

// The HTTP server with the limits a real one keeps on who holds its connections: at the cap a new
// connection takes the slot of the oldest one still sending its head, or is closed unread when
// none is (see ConnectionThreads), and every connection must send its whole request head within a
// deadline. One request per connection.
class CappedHttpServer : public httplib::Server {
public:
    // Set before the server listens.
    void setHeadDeadline(int seconds) { headDeadlineSeconds_ = seconds; }
    // Called while a request is answered: its body is answered before it was read whole (a refused
    // upload), so the client may still be sending it when the answer goes out.
    static void answeringBeforeBody();

private:
    bool process_and_close_socket(int sock) override;

    int headDeadlineSeconds_ = 10;
    static thread_local bool bodyLeftUnread;
};

#pragma once

#include <condition_variable>
#include <functional>
#include <httplib.h>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

// The HTTP server's workers: a thread of its own for each connection, up to a cap, so a client
// that sends half a request and stalls holds up only its own connection. Past the cap a
// connection is not queued behind the stalled ones, where it would wait for all of them: it is run
// at once on the accepting thread with refusing() true, and the server closes it unread.
// Shutting down waits for every connection to end.
class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(int maxThreads) : maxThreads_(maxThreads) {}
    ~ConnectionThreads() override;

    void enqueue(std::function<void()> connection) override;
    void shutdown() override;

    // Whether the connection this thread runs came past the cap.
    static bool refusing();

private:
    void serve(std::function<void()> connection);
    // Joins the threads that have ended; the mutex is held.
    void joinEnded();

    const int maxThreads_;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::list<std::thread> threads_;
    std::vector<std::thread::id> endedIds_;
};

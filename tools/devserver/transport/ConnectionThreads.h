#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <httplib.h>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

// The HTTP server's workers: a thread of its own for each connection, up to a cap, so a client
// that sends half a request and stalls holds up only its own connection. When every slot is
// taken, a new connection takes the slot of the one that has waited longest for its request head
// (that one is shut down), as a server out of connections reclaims the ones that make no
// progress first: clients trickling half-sent heads cannot shut out complete requests. Only when
// every slot holds a request past its head is a new connection refused: it is run at once on the
// accepting thread with refusing() true, and the server closes it unread. Shutting down waits for
// every connection to end.
class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(int maxThreads) : maxThreads_(maxThreads) {}
    ~ConnectionThreads() override;

    void enqueue(std::function<void()> connection) override;
    void shutdown() override;

    // Whether the connection this thread runs came past the cap.
    static bool refusing();
    // Called on a connection's thread: the socket it serves, before it reads it (false when a
    // newcomer took its slot before it started: it closes the socket unread); that its request
    // head has arrived; and, before it closes the socket, that the socket is no longer its (a
    // newcomer may shut the socket down only until then).
    static bool holding(int socket);
    static void headArrived();
    static void releasing();

private:
    struct Connection {
        std::thread thread;
        int socket = -1;
        std::chrono::steady_clock::time_point since;
        bool inHead = true;
        bool evicted = false;
    };

    void serve(Connection& slot, std::function<void()> connection);
    // Joins the threads that have ended; the mutex is held.
    void joinEnded();
    // Shuts down the connection that has waited longest for its head; false when none is waiting.
    // The mutex is held.
    bool evictOldestInHead();
    int serving() const;

    // The slot of the connection this thread serves, and whose it is.
    static thread_local ConnectionThreads* threadOwner;
    static thread_local Connection* threadSlot;

    const int maxThreads_;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::list<Connection> connections_;
    std::vector<std::thread::id> endedIds_;
};

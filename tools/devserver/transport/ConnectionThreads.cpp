/*
 * Runs each accepted connection on its own thread and keeps a list of slots under one mutex. The
 * thread reports its progress through thread-local pointers to its slot: holding records the
 * socket, headArrived ends its time as a candidate for eviction, and releasing withdraws the
 * socket before it is closed. A thread cannot join itself, so it leaves its id behind for the next
 * enqueue or shutdown to join.
 */
#include "tools/devserver/transport/ConnectionThreads.h"

#include <algorithm>
#include <sys/socket.h>

namespace {
thread_local bool pastTheCap = false;
}

thread_local ConnectionThreads* ConnectionThreads::threadOwner = nullptr;
thread_local ConnectionThreads::Connection* ConnectionThreads::threadSlot = nullptr;

ConnectionThreads::~ConnectionThreads()
{
    shutdown();
}

bool ConnectionThreads::refusing()
{
    return pastTheCap;
}

void ConnectionThreads::enqueue(std::function<void()> connection)
{
    {
        std::lock_guard lock(mutex_);
        joinEnded();
        if (serving() >= maxThreads_)
            evictOldestInHead();
        // Counted again because an evicted slot no longer counts, though its thread may still be
        // winding down; the list can thus be longer than the cap.
        if (serving() < maxThreads_) {
            Connection& slot = connections_.emplace_back();
            slot.since = std::chrono::steady_clock::now();
            // The reference stays good while other slots come and go, as list elements do not
            // move.
            slot.thread = std::thread(
                [this, &slot, connection = std::move(connection)]() mutable { serve(slot, std::move(connection)); });
            return;
        }
    }
    // The connection owns its socket, so it runs to close it; refused, that takes no time.
    pastTheCap = true;
    connection();
    pastTheCap = false;
}

int ConnectionThreads::serving() const
{
    return int(std::count_if(connections_.begin(), connections_.end(), [](const Connection& c) { return !c.evicted; }));
}

bool ConnectionThreads::evictOldestInHead()
{
    Connection* oldest = nullptr;
    for (Connection& c : connections_)
        if (!c.evicted && c.inHead && (!oldest || c.since < oldest->since))
            oldest = &c;
    if (!oldest)
        return false;
    // Its thread wakes from its wait for the head, finds the connection ended and closes it; one
    // that has not started reading closes it unread.
    if (oldest->socket >= 0)
        ::shutdown(oldest->socket, SHUT_RDWR);
    // With no socket recorded yet, this flag alone stops the connection: holding reads it and
    // returns false.
    oldest->evicted = true;
    return true;
}

bool ConnectionThreads::holding(int socket)
{
    if (!threadOwner)
        return true;
    std::lock_guard lock(threadOwner->mutex_);
    if (threadSlot->evicted)
        return false;
    threadSlot->socket = socket;
    return true;
}

void ConnectionThreads::headArrived()
{
    if (!threadOwner)
        return;
    std::lock_guard lock(threadOwner->mutex_);
    threadSlot->inHead = false;
}

void ConnectionThreads::releasing()
{
    if (!threadOwner)
        return;
    std::lock_guard lock(threadOwner->mutex_);
    // Once closed, the descriptor's number may be reused, and an eviction acting on it would cut
    // off a stranger's connection.
    threadSlot->socket = -1;
}

void ConnectionThreads::serve(Connection& slot, std::function<void()> connection)
{
    threadOwner = this;
    threadSlot = &slot;
    connection();
    threadOwner = nullptr;
    threadSlot = nullptr;
    // Joining under the mutex cannot deadlock: an id is listed only by a thread that needs the
    // lock no more once it lets go.
    std::lock_guard lock(mutex_);
    endedIds_.push_back(std::this_thread::get_id());
    ended_.notify_all();
}

void ConnectionThreads::joinEnded()
{
    for (const std::thread::id id : endedIds_) {
        const auto it = std::find_if(connections_.begin(), connections_.end(),
                                     [id](const Connection& c) { return c.thread.get_id() == id; });
        if (it != connections_.end()) {
            it->thread.join();
            connections_.erase(it);
        }
    }
    endedIds_.clear();
}

void ConnectionThreads::shutdown()
{
    std::unique_lock lock(mutex_);
    // Evicted connections are waited for too, as they stay listed until joined. A second call
    // finds both lists empty and returns at once.
    ended_.wait(lock, [this]() { return endedIds_.size() == connections_.size(); });
    joinEnded();
}

/*
 * Gives each connection a thread and collects finished ones later: a thread cannot join itself, so
 * serve() leaves its id for the next enqueue() or shutdown() to join. The mutex guards both the
 * threads and the ids.
 */
#include "tools/devserver/ConnectionThreads.h"

#include <algorithm>

namespace {
thread_local bool pastTheCap = false;
}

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
        // Joining first frees the places of ended threads before they are counted against the cap.
        joinEnded();
        if (int(threads_.size()) < maxThreads_) {
            threads_.emplace_back(
                [this, connection = std::move(connection)]() mutable { serve(std::move(connection)); });
            return;
        }
    }
    // The connection owns its socket, so it runs to close it; refused, that takes no time.
    pastTheCap = true;
    connection();
    pastTheCap = false;
}

void ConnectionThreads::serve(std::function<void()> connection)
{
    connection();
    std::lock_guard lock(mutex_);
    endedIds_.push_back(std::this_thread::get_id());
    ended_.notify_all();
}

void ConnectionThreads::joinEnded()
{
    for (const std::thread::id id : endedIds_) {
        const auto it =
            std::find_if(threads_.begin(), threads_.end(), [id](const std::thread& t) { return t.get_id() == id; });
        if (it != threads_.end()) {
            it->join();
            threads_.erase(it);
        }
    }
    endedIds_.clear();
}

void ConnectionThreads::shutdown()
{
    std::unique_lock lock(mutex_);
    // Equal sizes mean every remaining thread has left its id. A second shutdown finds 0 and 0 and
    // returns at once.
    ended_.wait(lock, [this]() { return endedIds_.size() == threads_.size(); });
    joinEnded();
}

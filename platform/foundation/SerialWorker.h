#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// One thread that runs tasks one after another in the order given, for the program's life. A
// task given while the thread sleeps wakes it with one call, made after the lock is let go, so
// the woken thread never has to wait for the giver to leave the lock (a second wake-up, which
// the main thread would pay for on every reply).
class SerialWorker {
public:
    // Starts the thread; the worker must outlive it, so it is made once and never destroyed.
    SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void run(std::function<void()> task);
    // Returns once every task given before has run.
    void waitForIdle();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool busy_ = false;
    bool sleeping_ = false;
};

/*
 * Passes tasks through a mutex-guarded queue to one detached thread, which runs them with the lock
 * released, so a task may call run() itself. A task must not call waitForIdle(): busy_ stays set
 * until it returns.
 */
#include "platform/foundation/SerialWorker.h"

#include <thread>

SerialWorker::SerialWorker()
{
    std::thread([this]() { loop(); }).detach();
}

void SerialWorker::run(std::function<void()> task)
{
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        wake = sleeping_;
    }
    if (wake)
        wake_.notify_one();
}

void SerialWorker::waitForIdle()
{
    std::unique_lock lock(mutex_);
    // The queue is already empty while the last task runs, hence the check of busy_.
    idle_.wait(lock, [this]() { return tasks_.empty() && !busy_; });
}

void SerialWorker::loop()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        while (tasks_.empty()) {
            sleeping_ = true;
            wake_.wait(lock);
            sleeping_ = false;
        }
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        lock.unlock();
        task();
        // What the task holds is let go outside the lock too.
        task = nullptr;
        lock.lock();
        busy_ = false;
        if (tasks_.empty())
            idle_.notify_all();
    }
}

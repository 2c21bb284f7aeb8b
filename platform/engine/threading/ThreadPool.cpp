/*
 * Runs queued work on threads that share one queue, one running count and one stop flag, all
 * guarded by lock_. QueueUserWorkItem adds an item and wakes one worker; Work takes it, runs it
 * outside the lock and then lowers the count.
 */
#include "platform/engine/threading/ThreadPool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/log/Log.h"

namespace Engine {

ThreadPool::ThreadPool(std::size_t threads) {
    // A request for 0 threads gives one, as otherwise queued items would never run.
    threads = std::max<std::size_t>(threads, 1);
    workers_.reserve(threads);
    // Workers may use the lock and queue at once; these are ready because workers_ is the last
    // member declared.
    for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Set under the lock so that a worker between testing its condition and falling asleep
        // cannot miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void ThreadPool::QueueUserWorkItem(WorkItem item) {
    if (!item) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        queue_.push_back(std::move(item));
    }
    wake_.notify_one();
}

std::size_t ThreadPool::pendingCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return queue_.size();
}

std::size_t ThreadPool::busyCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return queue_.size() + running_;
}

void ThreadPool::Work() {
    while (true) {
        WorkItem item;
        {
            std::unique_lock<std::mutex> guard(lock_);
            wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing left to run
            item = std::move(queue_.front());
            queue_.pop_front();
            // Counted in the same locked step as the removal, so busyCount never misses an item
            // moving from queued to running.
            ++running_;
        }
        try {
            item();
        } catch (const std::exception& e) {
            Log::Error(std::string("thread pool: a work item failed: ") + e.what());
        } catch (...) {
            Log::Error("thread pool: a work item failed");
        }
        // The item's captures go before it counts as finished: they may hold what a waiter
        // for an idle pool means to free.
        item = nullptr;
        std::lock_guard<std::mutex> guard(lock_);
        --running_;
    }
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

std::size_t ThreadPool::DefaultThreadCount() {
    const unsigned hardware = std::thread::hardware_concurrency();
    // Zero, meaning the hardware count is unknown, becomes 2, and 16 becomes 8.
    return std::clamp<std::size_t>(hardware, 2, 8);
}

}  // namespace Engine

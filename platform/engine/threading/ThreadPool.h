#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// A fixed set of worker threads taking work items first in, first out. Work items must not
// throw (what escapes one is caught and logged, so a worker never dies). The destructor runs
// what is still queued, then joins the workers.
class ThreadPool {
public:
    using WorkItem = std::function<void()>;

    explicit ThreadPool(std::size_t threads = DefaultThreadCount());
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void QueueUserWorkItem(WorkItem item);

    std::size_t threadCount() const { return workers_.size(); }
    // Work items queued and not yet taken by a worker.
    std::size_t pendingCount() const;
    // Work items queued or running: none when every item handed in so far has finished.
    std::size_t busyCount() const;

    // The process-wide pool, made on first use (the centre's downloads and futures run here).
    static ThreadPool& Shared();
    static std::size_t DefaultThreadCount();

private:
    void Work();

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<WorkItem> queue_;
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace Engine

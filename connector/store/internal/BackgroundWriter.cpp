#include "connector/store/internal/BackgroundWriter.h"

#include <exception>

namespace VelmoraConnector {

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::uint64_t BackgroundWriter::Submit(const std::string& name, std::function<void()> job) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard guard(lock_);
        ticket = nextTicket_++;
        waiting_[name] = Job{ticket, std::move(job)};
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    changed_.notify_all();
    return ticket;
}

bool BackgroundWriter::Busy(const std::string& name) const {
    return waiting_.count(name) != 0 || running_ == name;
}

void BackgroundWriter::Cancel(const std::string& name) {
    std::unique_lock guard(lock_);
    waiting_.erase(name);
    changed_.wait(guard, [&] { return running_ != name; });
}

std::optional<BackgroundWriter::Outcome> BackgroundWriter::Await(const std::string& name) {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [&] { return !Busy(name); });
    auto found = outcomes_.find(name);
    if (found == outcomes_.end()) return std::nullopt;
    return found->second;
}

std::optional<BackgroundWriter::Outcome> BackgroundWriter::Finished(const std::string& name) {
    std::lock_guard guard(lock_);
    if (Busy(name)) return std::nullopt;
    auto found = outcomes_.find(name);
    if (found == outcomes_.end()) return std::nullopt;
    return found->second;
}

void BackgroundWriter::Loop() {
    std::unique_lock guard(lock_);
    while (true) {
        changed_.wait(guard, [&] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, and everything asked for is written
        auto next = waiting_.begin();
        const std::string name = next->first;
        Job job = std::move(next->second);
        waiting_.erase(next);
        running_ = name;
        guard.unlock();

        Outcome outcome{job.Ticket, true, {}};
        try {
            job.Run();
        } catch (const std::exception& failure) {
            outcome.Written = false;
            outcome.Error = failure.what();
        } catch (...) {
            outcome.Written = false;
            outcome.Error = "unknown failure";
        }
        job.Run = nullptr;  // what the job holds is released off the lock

        guard.lock();
        running_.reset();
        outcomes_[name] = std::move(outcome);
        changed_.notify_all();
    }
}

}  // namespace VelmoraConnector

#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace VelmoraConnector {

// One thread that runs the writes of a store, one at a time. Writes are keyed by name: a
// write that has not started yet is replaced by a newer one of the same name, so a name is
// written at most twice however often it changes (the one under way and the newest).
// Jobs must touch nothing the caller's thread changes; they throw to report a failure.
class BackgroundWriter {
public:
    struct Outcome {
        std::uint64_t Ticket = 0;  // of the last write that ran
        bool Written = false;
        std::string Error;  // why it failed
    };

    BackgroundWriter() = default;
    // Runs what is waiting, then ends the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues the job and returns its ticket (tickets grow).
    std::uint64_t Submit(const std::string& name, std::function<void()> job);
    // Drops the waiting write of `name` and waits for one under way, so the caller may touch
    // the file itself.
    void Cancel(const std::string& name);
    // Waits until no write of `name` waits or runs; the outcome of the last one that ran.
    std::optional<Outcome> Await(const std::string& name);
    // The outcome of the last write of `name` that ran, when none waits or runs.
    std::optional<Outcome> Finished(const std::string& name);

private:
    struct Job {
        std::uint64_t Ticket = 0;
        std::function<void()> Run;
    };
    void Loop();
    bool Busy(const std::string& name) const;

    std::mutex lock_;
    std::condition_variable changed_;
    std::map<std::string, Job> waiting_;
    std::optional<std::string> running_;
    std::map<std::string, Outcome> outcomes_;
    std::uint64_t nextTicket_ = 1;
    bool stopping_ = false;
    std::thread thread_;  // started by the first Submit
};

}  // namespace VelmoraConnector

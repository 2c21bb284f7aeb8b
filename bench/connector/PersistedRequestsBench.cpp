// The stored request list on a real disk (a file store in the system's temporary folder):
// - the drain of 10 000 stored requests: every frame's time on the frame thread (one
//   QueueExecutor::Update() over a transport that answers at once, frames 1 ms apart), worst and
//   mean, against the 4 ms aim. The same drain over a memory store is the reference (the
//   queue's own work, no file at all); one write of the whole list on the frame thread is what
//   every such frame paid before.
// - queueing 3 000 requests offline: from the first QueueRequest to the return of the Update()
//   that put them on disk, against 1 s; the same into a memory store is the reference.
// Each figure is one run (no repetition): the worst frame is what a player would see. The
// frame thread's processor time is shown beside it, as the wall clock of a loaded machine
// also counts waits for a processor.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/sinks/null_sink.h>
#include <unistd.h>

#include "bench/connector/InstantTransport.h"
#include "connector/Velmora.h"
#include "connector/crypto/Encryption.h"
#include "connector/log/ConnectorLog.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/queue/internal/PersistedRequests.h"
#include "connector/request/catalogue/RequestRegisterCustomEvent.h"
#include "connector/store/FilePersistence.h"
#include "connector/store/MemoryPersistence.h"

namespace {
using namespace VelmoraConnector;
using Clock = std::chrono::steady_clock;

constexpr int DrainLength = 10000;
constexpr int OfflineBurst = 3000;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Setup {
    Bytes key = Encryption::SecuredRandom(16);
    std::filesystem::path folder;
    Setup() {
        ConnectorLog::SetLogger(
            std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>()));
        Velmora::SetSigningSalt(Encryption::ByteArrayToHexString(Encryption::SecuredRandom(3)));
        Velmora::SetSessionFallback("benchw");
        FilePersistence::SetSharedSalt(Encryption::SecuredRandom(16));
        std::string pattern = (std::filesystem::temp_directory_path() / "stored-requests-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
    }
    ~Setup() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

std::unique_ptr<QueueExecutor> MakeQueue(const Setup& setup, std::shared_ptr<IPersistence> store, bool* online) {
    auto queue = std::make_unique<QueueExecutor>("https://api.bench/", 7, std::move(store),
                                                 std::make_shared<InstantTransport>(setup.key, "{}"), setup.key);
    queue->SetReachability([online] { return *online; });
    queue->SetUserId(42);
    queue->SetSession("bench-session");
    queue->SetVersion("1.2.3");
    queue->SetPlatform("desktop");
    queue->SetLocale("en_US");
    queue->SetDeviceModel("bench-rig");
    queue->SetOSVersion("linux");
    return queue;
}

// A persisted request as a game sends many of them: a custom event.
void QueueEvents(QueueExecutor& queue, int count) {
    for (int i = 0; i < count; ++i) {
        RequestRegisterCustomEvent event;
        event.eventName = "levelWon:level=" + std::to_string(i % 300) + ";seconds=" + std::to_string(30 + i % 90);
        queue.QueueRequest(event);
    }
}

// The frame thread's own processor time: on a loaded machine the wall clock also counts the
// time the thread waited for a processor, which no code of ours decides.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Frames {
    double worst = 0;     // wall clock
    double worstCpu = 0;  // the frame thread's processor time
    double mean = 0;
    int count = 0;
    int over = 0;  // frames over 4 ms of wall clock
};

// Frames come 1 ms apart (the gap is not timed), so the drain lasts some 20 s and the store's
// own thread writes the list (once a second) while frames run, as it would in a game.
Frames Drain(QueueExecutor& queue) {
    Frames frames;
    double total = 0;
    queue.QueuePersistedRequests();
    while (!queue.Idle()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const double cpu = ThreadMilliseconds();
        const auto start = Clock::now();
        queue.Update();
        const double took = Milliseconds(Clock::now() - start);
        frames.worstCpu = std::max(frames.worstCpu, ThreadMilliseconds() - cpu);
        frames.worst = std::max(frames.worst, took);
        if (took > 4.0) ++frames.over;
        total += took;
        ++frames.count;
    }
    frames.mean = frames.count ? total / frames.count : 0;
    return frames;
}

double QueueOffline(const Setup& setup, std::shared_ptr<IPersistence> store) {
    bool online = false;
    auto queue = MakeQueue(setup, std::move(store), &online);
    const auto start = Clock::now();
    QueueEvents(*queue, OfflineBurst);
    queue->Update();
    return std::chrono::duration<double>(Clock::now() - start).count();
}
}  // namespace

int main() {
    Setup setup;
    const std::string storeFolder = (setup.folder / "drain").string();
    const char* key = QueueExecutor::PersistedRequestKey;

    // The stored list a previous run left: queued offline, written, the process ended.
    {
        bool online = false;
        auto queue = MakeQueue(setup, std::make_shared<FilePersistence>(storeFolder, setup.key), &online);
        QueueEvents(*queue, DrainLength);
        queue->Update();
    }
    const auto fileSize = std::filesystem::file_size(std::filesystem::path(storeFolder) / key);

    // What each frame that ended a request paid before: the whole list written on the frame thread.
    double wholeWrite = 0;
    {
        auto store = std::make_shared<FilePersistence>(storeFolder, setup.key);
        auto list = store->Get<PersistedRequests>(key);
        const auto start = Clock::now();
        store->Put(key, list);
        wholeWrite = Milliseconds(Clock::now() - start);
    }

    // The memory reference holds the same requests, read from the same file.
    auto memory = std::make_shared<MemoryPersistence>();
    memory->Put(key, FilePersistence(storeFolder, setup.key).Get<PersistedRequests>(key));
    bool online = true;
    Frames reference;
    {
        auto queue = MakeQueue(setup, memory, &online);
        reference = Drain(*queue);
    }

    Frames drained;
    double startUp = 0;
    std::size_t left = 0;
    {
        const auto start = Clock::now();
        auto queue = MakeQueue(setup, std::make_shared<FilePersistence>(storeFolder, setup.key), &online);
        queue->QueuePersistedRequests();
        startUp = Milliseconds(Clock::now() - start);
        drained = Drain(*queue);
        queue->WritePersistedRequests();
        auto list = FilePersistence(storeFolder, setup.key).Get<PersistedRequests>(key);
        left = list && list->Requests ? list->Requests->size() : 0;
    }

    const double offlineFile =
        QueueOffline(setup, std::make_shared<FilePersistence>((setup.folder / "offline").string(), setup.key));
    const double offlineMemory = QueueOffline(setup, std::make_shared<MemoryPersistence>());

    std::printf("stored list of %d requests: %.1f MB on disk (%.0f bytes each) in %s\n", DrainLength,
                static_cast<double>(fileSize) / 1e6, static_cast<double>(fileSize) / DrainLength, setup.folder.c_str());
    std::printf("drain of %d stored requests, worst frame on the frame thread: %.2f ms (aim: under 4 ms) %s\n",
                DrainLength, drained.worst, drained.worst < 4.0 ? "MET" : "MISSED");
    std::printf(
        "  its processor time: worst frame %.2f ms; mean frame %.3f ms over %d frames, %d over 4 ms; %zu "
        "requests left on disk after the drain\n",
        drained.worstCpu, drained.mean, drained.count, drained.over, left);
    std::printf(
        "  reference, the same drain over a memory store: worst frame %.2f ms (processor time %.2f ms), "
        "mean %.3f ms, %d over 4 ms\n",
        reference.worst, reference.worstCpu, reference.mean, reference.over);
    std::printf("  before: one write of the whole list on the frame thread, as every such frame did: %.1f ms\n",
                wholeWrite);
    std::printf("  start-up (not a frame): reading and queueing the %d stored requests: %.0f ms\n", DrainLength,
                startUp);
    std::printf("queue %d requests offline, until they are on disk: %.3f s (aim: under 1 s) %s\n", OfflineBurst,
                offlineFile, offlineFile < 1.0 ? "MET" : "MISSED");
    std::printf("  reference, the same into a memory store: %.3f s\n", offlineMemory);
    return 0;
}

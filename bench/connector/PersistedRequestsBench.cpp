// The stored request list on a real disk (a file store in the system's temporary folder):
// - the drain of 10 000 stored requests: every frame's time on the frame thread (one
//   QueueExecutor::Update() over a transport that answers at once, frames 1 ms apart), worst and
//   mean, against the 4 ms aim. The same drain over a memory store is the reference (the
//   queue's own work, no file at all); one write of the whole list on the frame thread is what
//   every such frame paid before.
// - queueing 3 000 requests offline: from the first QueueRequest to the return of the Update()
//   that put them on disk, against 1 s; the same into a memory store is the reference.
// Each figure is one run (no repetition): the worst frame is what a player would see. The
// frame thread's processor time is a counter beside it (worst_frame_cpu_ms), as the wall clock
// of a loaded machine also counts waits for a processor.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>
#include <unistd.h>

#include "bench/connector/InstantTransport.h"
#include "bench/support/AimReport.h"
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

// Secrets, the log and a temporary folder for one benchmark.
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

// One iteration: the list a previous run left (10 000 requests queued offline and written),
// one whole-list write as before, the drain over a memory store holding the same requests,
// then the drain over the file store.
void BM_StoredListDrain(benchmark::State& state) {
    Setup setup;
    const std::string storeFolder = (setup.folder / "drain").string();
    const char* key = QueueExecutor::PersistedRequestKey;
    for (auto _ : state) {
        {
            bool online = false;
            auto queue = MakeQueue(setup, std::make_shared<FilePersistence>(storeFolder, setup.key), &online);
            QueueEvents(*queue, DrainLength);
            queue->Update();
        }
        const auto fileSize = std::filesystem::file_size(std::filesystem::path(storeFolder) / key);

        double wholeWrite = 0;
        {
            auto store = std::make_shared<FilePersistence>(storeFolder, setup.key);
            auto list = store->Get<PersistedRequests>(key);
            const auto start = Clock::now();
            store->Put(key, list);
            wholeWrite = Milliseconds(Clock::now() - start);
        }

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
        if (left != 0) state.SkipWithError("requests were left on disk after the drain");

        state.counters["worst_frame_ms"] = drained.worst;
        state.counters["worst_frame_cpu_ms"] = drained.worstCpu;
        state.counters["mean_frame_ms"] = drained.mean;
        state.counters["frames_over_4ms"] = drained.over;
        state.counters["memory_worst_frame_ms"] = reference.worst;
        state.counters["memory_worst_frame_cpu_ms"] = reference.worstCpu;
        state.counters["memory_mean_frame_ms"] = reference.mean;
        state.counters["whole_list_write_ms"] = wholeWrite;
        state.counters["start_up_ms"] = startUp;
        state.counters["list_bytes"] = static_cast<double>(fileSize);
    }
}
BENCHMARK(BM_StoredListDrain)->Iterations(1)->Unit(benchmark::kSecond);

// One iteration: 3 000 requests queued offline into a file store until the Update() that puts
// them on disk returns, then the same into a memory store.
void BM_QueueOffline(benchmark::State& state) {
    Setup setup;
    int round = 0;
    for (auto _ : state) {
        const std::string folder = (setup.folder / ("offline-" + std::to_string(round++))).string();
        state.counters["file_store_s"] = QueueOffline(setup, std::make_shared<FilePersistence>(folder, setup.key));
        state.counters["memory_store_s"] = QueueOffline(setup, std::make_shared<MemoryPersistence>());
    }
}
BENCHMARK(BM_QueueOffline)->Iterations(1)->Unit(benchmark::kSecond);

const bool kDrainAim =
    BenchSupport::AimReport::Declare({.benchmark = "BM_StoredListDrain",
                                      .name = "drain of 10 000 stored requests, worst frame on the frame thread",
                                      .figure = "worst_frame_ms",
                                      .unit = "ms",
                                      .atMost = 4,
                                      .reference = "memory_worst_frame_ms",
                                      .referenceName = "the same drain over a memory store"});
const bool kDrainBeforeAim = BenchSupport::AimReport::Declare(
    {.benchmark = "BM_StoredListDrain",
     .name = "drain of 10 000 stored requests, worst frame on the frame thread",
     .figure = "worst_frame_ms",
     .unit = "ms",
     .reference = "whole_list_write_ms",
     .referenceName = "one write of the whole list on the frame thread, as each such frame paid before"});
const bool kOfflineAim = BenchSupport::AimReport::Declare({.benchmark = "BM_QueueOffline",
                                                           .name = "queueing 3 000 requests offline until on disk",
                                                           .figure = "file_store_s",
                                                           .unit = "s",
                                                           .atMost = 1,
                                                           .reference = "memory_store_s",
                                                           .referenceName = "the same into a memory store"});
}  // namespace

BENCH_AIMS_MAIN()

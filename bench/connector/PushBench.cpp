// One push dispatched to many observable handlers: from the push service's data entries
// through the payload's decoding to every handler's path check and listener. The reference
// in the same run is decoding the payload alone, which every push pays once.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "DroppingSink.h"
#include "connector/log/ConnectorLog.h"
#include "connector/push/ClientPushHandler.h"
#include "connector/push/FirebaseClientPushReceiver.h"
#include "connector/push/ObservableHandler.h"

namespace {
using namespace VelmoraConnector;

const std::map<std::string, std::string>& ThreadPush() {
    static const std::map<std::string, std::string> data = {
        {"velmora.type", "velmora.client.push"},
        {"velmora.client.push.type", "NOTIFY_OBSERVABLE"},
        {"velmora.client.push.payload", R"({"type":"NOTIFY_OBSERVABLE","observablePath":"chats/chatThread/42"})"}};
    return data;
}

// Log lines go to a null sink: range(1) 0 = logging off, 1 = the library's default level
// (info), which formats the one "received data push" line per push.
void UseLogLevel(std::int64_t level) {
    ConnectorLog::SetSink(std::make_shared<DroppingSink>(level == 0 ? LogLevel::Off : LogLevel::Info));
}

void BM_PushPayloadDecodeOnly(benchmark::State& state) {
    const auto& decode = ClientPushMessage::TypeMapping().at("NOTIFY_OBSERVABLE").Decode;
    const std::string& payload = ThreadPush().at("velmora.client.push.payload");
    for (auto _ : state) benchmark::DoNotOptimize(decode(payload));
}
BENCHMARK(BM_PushPayloadDecodeOnly);

// range(0): how many of the 100 handlers the push is for (100: all watch "chats"; 1: each
// watches its own thread and one of them is thread 42).
void BM_PushDispatchTo100Handlers(benchmark::State& state) {
    constexpr int kHandlers = 100;
    const bool allMatch = state.range(0) == kHandlers;
    UseLogLevel(state.range(1));
    auto pushes = std::make_shared<ClientPushHandler>();
    FirebaseClientPushReceiver receiver(pushes);
    std::vector<std::unique_ptr<ObservableHandler>> handlers;
    std::int64_t notified = 0;
    for (int i = 0; i < kHandlers; ++i) {
        ObservablePath prefix =
            allMatch ? ObservablePath(ChatThreadObservablePath()) : ObservablePath(ChatThreadObservablePath(i));
        handlers.push_back(std::make_unique<ObservableHandler>(pushes, prefix));
        handlers.back()->NotfiyListeners.Add([&notified](const ObservablePath&) { ++notified; });
    }
    for (auto _ : state) receiver.OnFirebaseMessage(ThreadPush());
    if (notified != static_cast<std::int64_t>(state.iterations()) * state.range(0)) {
        state.SkipWithError("the push did not reach the handlers it is for");
    }
    // Seconds per handler, printed with its SI prefix (e.g. "25n" is 25 ns).
    state.counters["ns_per_handler"] = benchmark::Counter(static_cast<double>(state.iterations()) * kHandlers,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ConnectorLog::SetSink(nullptr);
}
BENCHMARK(BM_PushDispatchTo100Handlers)->ArgNames({"matching", "log"})->Args({100, 0})->Args({100, 1})->Args({1, 0});

}  // namespace

BENCHMARK_MAIN();

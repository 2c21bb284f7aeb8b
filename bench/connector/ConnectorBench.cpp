// Client-side costs of the connector: the cipher against bare OpenSSL, one request's
// full client work, decoding an answer, and the idle per-frame step.
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "connector/Velmora.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/RecordDefinition.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/records/Settings.h"
#include "connector/request/catalogue/RequestSettings.h"
#include "connector/request/internal/RawRequest.h"
#include "connector/store/MemoryPersistence.h"

namespace {
using namespace VelmoraConnector;
using Clock = std::chrono::steady_clock;

// Random secrets per run: the benchmark needs values, not particular ones.
struct Secrets {
    Bytes key = Encryption::SecuredRandom(16);
    Bytes iv = Encryption::SecuredRandom(16);
    Secrets() {
        Velmora::SetSigningSalt(Encryption::ByteArrayToHexString(Encryption::SecuredRandom(3)));
        Velmora::SetSessionFallback("benchw");
    }
};
const Secrets& Shared() {
    static const Secrets secrets;
    return secrets;
}

// The reference: one reused EVP context, re-keyed per message, as a hand-written loop would.
class BareEvp {
public:
    BareEvp() : context_(EVP_CIPHER_CTX_new()), cipher_(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr)) {}
    ~BareEvp() {
        EVP_CIPHER_free(cipher_);
        EVP_CIPHER_CTX_free(context_);
    }
    std::size_t Encrypt(const Bytes& data, const Bytes& key, const Bytes& iv, Bytes& out) {
        out.resize(data.size() + 16);
        int written = 0;
        int tail = 0;
        EVP_EncryptInit_ex2(context_, cipher_, key.data(), iv.data(), nullptr);
        EVP_EncryptUpdate(context_, out.data(), &written, data.data(), static_cast<int>(data.size()));
        EVP_EncryptFinal_ex(context_, out.data() + written, &tail);
        return static_cast<std::size_t>(written + tail);
    }

private:
    EVP_CIPHER_CTX* context_;
    EVP_CIPHER* cipher_;
};

void BM_EncryptionEncrypt(benchmark::State& state) {
    const auto& secrets = Shared();
    const Bytes data(static_cast<std::size_t>(state.range(0)), 0x5a);
    for (auto _ : state) benchmark::DoNotOptimize(Encryption::Encrypt(data, secrets.key, secrets.iv));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_EncryptionEncrypt)->Arg(256)->Arg(4096)->Arg(65536);

void BM_BareEvpEncrypt(benchmark::State& state) {
    const auto& secrets = Shared();
    const Bytes data(static_cast<std::size_t>(state.range(0)), 0x5a);
    BareEvp evp;
    Bytes out;
    for (auto _ : state) benchmark::DoNotOptimize(evp.Encrypt(data, secrets.key, secrets.iv, out));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_BareEvpEncrypt)->Arg(256)->Arg(4096)->Arg(65536);

// Both in one run, interleaved in rounds so that frequency changes hit them alike.
// ratio = Encrypt's throughput / the bare loop's (1.0 = as fast), where the bare loop
// hands back a new cipher-text buffer per message as Encrypt does; ratioReusedBuffer
// compares with a loop that writes every message into one reused buffer. The bare loop
// expands the key for every message; Encrypt keeps it while the key stays the same.
void BM_EncryptThroughputRatio(benchmark::State& state) {
    const auto& secrets = Shared();
    const Bytes data(static_cast<std::size_t>(state.range(0)), 0x5a);
    BareEvp evp;
    Bytes reused;
    constexpr int Round = 64;
    Clock::duration ours{}, bare{}, bareReused{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < Round; ++i) benchmark::DoNotOptimize(Encryption::Encrypt(data, secrets.key, secrets.iv));
        auto t1 = Clock::now();
        for (int i = 0; i < Round; ++i) {
            Bytes out;
            out.resize(evp.Encrypt(data, secrets.key, secrets.iv, out));
            benchmark::DoNotOptimize(out.data());
        }
        auto t2 = Clock::now();
        for (int i = 0; i < Round; ++i) benchmark::DoNotOptimize(evp.Encrypt(data, secrets.key, secrets.iv, reused));
        auto t3 = Clock::now();
        ours += t1 - t0;
        bare += t2 - t1;
        bareReused += t3 - t2;
    }
    const double oursSeconds = std::chrono::duration<double>(ours).count();
    state.counters["ratio"] = std::chrono::duration<double>(bare).count() / oursSeconds;
    state.counters["ratioReusedBuffer"] = std::chrono::duration<double>(bareReused).count() / oursSeconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Round * 3 * state.range(0));
}
BENCHMARK(BM_EncryptThroughputRatio)->Arg(256)->Arg(4096)->Arg(65536);

// One request's client-side work: serialise, sign, encrypt; then decrypt and decode a
// Settings answer of 50 properties.
void BM_RequestClientSide(benchmark::State& state) {
    const auto& secrets = Shared();
    Settings answer;
    answer.properties.emplace();
    for (int i = 0; i < 50; ++i) {
        answer.properties->push_back(std::make_shared<Settings::SettingProperty>("property." + std::to_string(i),
                                                                                 "value-" + std::to_string(i * 7)));
    }
    answer.timestamp = 1700000000000;
    answer.mainRefreshTime = 30;
    const std::string answerText = answer.ToJsonText();
    const Bytes encryptedAnswer = Encryption::Encrypt(
        {reinterpret_cast<const std::uint8_t*>(answerText.data()), answerText.size()}, secrets.key, secrets.iv);

    for (auto _ : state) {
        RequestSettings request;
        request.version = "1.2.3";
        request.platform = "desktop";
        request.locale = "en_US";
        request.applicationId = 7;
        auto raw = Velmora::SerializeRequest(request);
        raw->userId(11);
        raw->session(std::string("session-token"));
        raw->localTimestamp(std::string("1700000000000"));
        Velmora::SignRequest(*raw);
        SerializedRequest sent = Velmora::SerializeRequest(*raw, secrets.key);
        benchmark::DoNotOptimize(sent.EncryptedBody.data());

        const std::string body = Velmora::DeserializeResponseToString(secrets.key, secrets.iv, encryptedAnswer);
        auto settings = Velmora::DeserializeResponse<Settings>(body);
        benchmark::DoNotOptimize(settings.get());
    }
    state.counters["answerBytes"] = static_cast<double>(answerText.size());
}
BENCHMARK(BM_RequestClientSide)->Unit(benchmark::kMicrosecond);

// The same answer decoded alone: as the facade does (in place), and through a tree, the
// reference. Separate runs: interleaving them lets the tree's allocations slow the other.
std::string SettingsAnswerText() {
    Settings answer;
    answer.properties.emplace();
    for (int i = 0; i < 50; ++i) {
        answer.properties->push_back(std::make_shared<Settings::SettingProperty>("property." + std::to_string(i),
                                                                                 "value-" + std::to_string(i * 7)));
    }
    return answer.ToJsonText();
}

void BM_DecodeSettingsInPlace(benchmark::State& state) {
    const std::string text = SettingsAnswerText();
    for (auto _ : state) benchmark::DoNotOptimize(Velmora::DeserializeResponse<Settings>(text));
}
BENCHMARK(BM_DecodeSettingsInPlace)->Unit(benchmark::kMicrosecond);

void BM_DecodeSettingsTree(benchmark::State& state) {
    const std::string text = SettingsAnswerText();
    const ReadOptions options = Velmora::ResponseReadOptions();
    for (auto _ : state) benchmark::DoNotOptimize(RecordReading::Read<Settings>(Velmora::ParseBody(text), options));
}
BENCHMARK(BM_DecodeSettingsTree)->Unit(benchmark::kMicrosecond);

class NoTransport : public HttpExecutor {
public:
    std::shared_ptr<HttpResponse> Request(const std::string&, const Bytes&, const HttpHeaders&) override {
        throw std::logic_error("nothing is queued");
    }
};

void BM_QueueUpdateIdle(benchmark::State& state) {
    QueueExecutor queue("https://127.0.0.1/", 7, std::make_shared<MemoryPersistence>(), std::make_shared<NoTransport>(),
                        Shared().key);
    for (auto _ : state) {
        queue.Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_QueueUpdateIdle);

}  // namespace

BENCHMARK_MAIN();

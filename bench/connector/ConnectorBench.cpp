// Client-side costs of the connector: the cipher against bare OpenSSL, one request's
// full client work (alone and through the queue, with the log off and at its default level),
// decoding an answer, masking an answer for the log, and the idle per-frame step.
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "DroppingSink.h"
#include "ThreadCpuTime.h"
#include "bench/connector/InstantTransport.h"
#include "bench/support/AimReport.h"
#include "connector/Velmora.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/RecordDefinition.h"
#include "connector/log/ConnectorLog.h"
#include "connector/log/CredentialMask.h"
#include "connector/log/LogSink.h"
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

// The reference: a hand-written loop as fast as OpenSSL allows for this job. One EVP context
// keyed once; per message only the vector is reset (the key schedule is kept), as Encryption
// does while the key stays the same.
class BareEvp {
public:
    explicit BareEvp(const Bytes& key)
        : context_(EVP_CIPHER_CTX_new()), cipher_(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr)) {
        EVP_EncryptInit_ex2(context_, cipher_, key.data(), nullptr, nullptr);
    }
    ~BareEvp() {
        EVP_CIPHER_free(cipher_);
        EVP_CIPHER_CTX_free(context_);
    }
    std::size_t Encrypt(const Bytes& data, const Bytes& iv, Bytes& out) {
        out.resize(data.size() + 16);
        int written = 0;
        int tail = 0;
        EVP_EncryptInit_ex2(context_, nullptr, nullptr, iv.data(), nullptr);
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
    BareEvp evp(secrets.key);
    for (auto _ : state) {
        Bytes out;
        out.resize(evp.Encrypt(data, secrets.iv, out));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_BareEvpEncrypt)->Arg(256)->Arg(4096)->Arg(65536);

// Both in one run, interleaved in rounds so that frequency changes hit them alike.
// ratio = Encrypt's throughput / the bare loop's (1.0 = as fast), where the bare loop hands
// back a new cipher-text buffer per message as Encrypt does; ratioReusedBuffer compares with
// the same loop writing every message into one reused buffer (no allocation at all).
void BM_EncryptThroughputRatio(benchmark::State& state) {
    const auto& secrets = Shared();
    const Bytes data(static_cast<std::size_t>(state.range(0)), 0x5a);
    BareEvp evp(secrets.key);
    Bytes reused;
    constexpr int Round = 64;
    Clock::duration ours{}, bare{}, bareReused{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < Round; ++i) benchmark::DoNotOptimize(Encryption::Encrypt(data, secrets.key, secrets.iv));
        auto t1 = Clock::now();
        for (int i = 0; i < Round; ++i) {
            Bytes out;
            out.resize(evp.Encrypt(data, secrets.iv, out));
            benchmark::DoNotOptimize(out.data());
        }
        auto t2 = Clock::now();
        for (int i = 0; i < Round; ++i) benchmark::DoNotOptimize(evp.Encrypt(data, secrets.iv, reused));
        auto t3 = Clock::now();
        ours += t1 - t0;
        bare += t2 - t1;
        bareReused += t3 - t2;
    }
    const double oursSeconds = std::chrono::duration<double>(ours).count();
    const double bareSeconds = std::chrono::duration<double>(bare).count();
    state.counters["ratio"] = bareSeconds / oursSeconds;
    state.counters["ratioReusedBuffer"] = std::chrono::duration<double>(bareReused).count() / oursSeconds;
    const double messages = static_cast<double>(state.iterations()) * Round;
    state.counters["oursNsPerMessage"] = oursSeconds / messages * 1e9;
    state.counters["bareNsPerMessage"] = bareSeconds / messages * 1e9;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Round * 3 * state.range(0));
}
BENCHMARK(BM_EncryptThroughputRatio)->Arg(256)->Arg(4096)->Arg(65536);
// At least 0.95 of the bare loop's throughput: at most 1 / 0.95 of its time per message.
const bool kEncryptAim = BenchSupport::AimReport::Declare({.benchmark = "BM_EncryptThroughputRatio/256",
                                                           .name = "Encryption::Encrypt of 256 B",
                                                           .figure = "oursNsPerMessage",
                                                           .unit = "ns",
                                                           .reference = "bareNsPerMessage",
                                                           .referenceName = "bare EVP loop, key set once",
                                                           .ratioAtMost = 1 / 0.95});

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

// The request's whole client path through a real QueueExecutor, as a host's frames drive it:
// queue, sign, encrypt, send (to a stand-in transport that answers at once), then decrypt,
// log, decode and hand the Settings answer of 50 properties to the receiver. Arg 0 runs with
// the connector's log off, Arg 1 at the library's default level (info), where every answer is
// logged with its credentials masked. Lines go to a sink that drops them, so what is timed is
// making the line, not writing it. The stand-in server's own work (encrypting the answer with
// the request's vector) is timed alone in rounds between the queue's and taken off: clientUs
// is the client's path, standInUs the server's share that the plain time includes.
std::string SettingsAnswerWithCredentials() {
    JsonValue answer = JsonValue::parse(SettingsAnswerText());
    answer["session"] = "server-session-token";
    return answer.dump();
}

void BM_RequestThroughQueue(benchmark::State& state) {
    const auto& secrets = Shared();
    auto previous = ConnectorLog::Sink();
    ConnectorLog::SetSink(std::make_shared<DroppingSink>(state.range(0) == 0 ? LogLevel::Off : LogLevel::Info));

    const std::string answer = SettingsAnswerWithCredentials();
    auto transport = std::make_shared<InstantTransport>(secrets.key, answer);
    QueueExecutor queue("https://127.0.0.1/", 7, std::make_shared<MemoryPersistence>(), transport, secrets.key);
    queue.SetReachability([] { return true; });
    queue.SetUserId(11);
    queue.SetSession(std::string("session-token"));
    queue.SetVersion(std::string("1.2.3"));
    queue.SetPlatform(std::string("desktop"));
    queue.SetLocale(std::string("en_US"));
    const HttpHeaders headers = {{"payload-session", Encryption::ByteArrayToHexString(secrets.iv)}};
    constexpr int Round = 16;
    int answered = 0;
    double whole = 0, standIn = 0;
    for (auto _ : state) {
        const double t0 = ThreadCpuSeconds();
        for (int i = 0; i < Round; ++i) {
            RequestSettings request;
            queue.QueueRequest(request, [&answered](std::shared_ptr<Settings> settings, std::shared_ptr<Error>) {
                answered += settings ? 1 : 0;
            });
            queue.Update();  // start: sign, encrypt, send
            queue.Update();  // end: decrypt, log, decode, receiver
        }
        const double t1 = ThreadCpuSeconds();
        for (int i = 0; i < Round; ++i) benchmark::DoNotOptimize(transport->Answer(headers));
        standIn += ThreadCpuSeconds() - t1;
        whole += t1 - t0;
    }
    ConnectorLog::SetSink(previous);
    const double requests = static_cast<double>(state.iterations()) * Round;
    if (answered != static_cast<int>(requests)) state.SkipWithError("an answer was not decoded");
    const double clientUs = (whole - standIn) / requests * 1e6;
    state.counters["answerBytes"] = static_cast<double>(answer.size());
    state.counters["clientUs"] = clientUs;
    state.counters["standInUs"] = standIn / requests * 1e6;
}
BENCHMARK(BM_RequestThroughQueue)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
const bool kRequestAim = BenchSupport::AimReport::Declare(
    {.benchmark = "BM_RequestThroughQueue/1",
     .name = "one request's client path through the queue, log at its default level (stand-in server not counted)",
     .figure = "clientUs",
     .unit = "us",
     .atMost = 12});

// The masking of that answer for its log line: the one pass over the text, and the way it was
// done before as the reference (parse to a tree, mask the tree, write it, resolve escapes).
void BM_MaskAnswerOnePass(benchmark::State& state) {
    const std::string answer = SettingsAnswerWithCredentials();
    for (auto _ : state) benchmark::DoNotOptimize(CredentialMask::MaskedBodyText(answer));
    state.counters["answerBytes"] = static_cast<double>(answer.size());
}
BENCHMARK(BM_MaskAnswerOnePass)->Unit(benchmark::kMicrosecond);

void BM_MaskAnswerThroughATree(benchmark::State& state) {
    const std::string answer = SettingsAnswerWithCredentials();
    for (auto _ : state) {
        JsonValue tree = JsonValue::parse(answer, nullptr, false);
        CredentialMask::MaskJson(tree);
        benchmark::DoNotOptimize(
            CredentialMask::Unescape(tree.dump(-1, ' ', false, JsonValue::error_handler_t::replace)));
    }
}
BENCHMARK(BM_MaskAnswerThroughATree)->Unit(benchmark::kMicrosecond);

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

BENCH_AIMS_MAIN()

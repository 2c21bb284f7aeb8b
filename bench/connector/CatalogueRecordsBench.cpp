// The largest answers of the catalogue, written and decoded: a shop of 200 products and 200
// offers, and a chat thread of 1000 messages, each against the 50-property settings answer
// measured the same way in the same run (compare bytes_per_second); the shop and the settings
// decoded next to a bare parse of the same bytes by the parser the decoder uses; and the shop's
// records made without JSON next to that parse.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "ThreadCpuTime.h"
#include "bench/support/AimReport.h"
#include "connector/Velmora.h"
#include "connector/json/JsonValue.h"
#include "connector/records/Settings.h"
#include "connector/records/chat/CacheableChatThread.h"
#include "connector/records/commerce/CommerceDetails.h"

namespace {
using namespace VelmoraConnector;

// Makes a new object on each call, so no two records share a price and each one costs its own
// allocation.
std::shared_ptr<CommercePrice> Price(std::int32_t currency, std::int64_t amount) {
    auto price = std::make_shared<CommercePrice>();
    price->currency = currency;
    price->amount = amount;
    return price;
}

// Builds the same shop on every call, since each value comes from the index alone. It also fills
// every optional that SameShop later dereferences, so a field left empty here would break that
// copy.
CommerceDetails Shop() {
    CommerceDetails details;
    details.status = "OK";
    details.cacheKey = "shop-v12";
    details.cacheTimestamp = "1766570000000";
    // The lists are optionals: they must be engaged before the loop pushes through them.
    details.products.emplace();
    details.offers.emplace();
    for (int i = 0; i < 200; ++i) {
        auto product = std::make_shared<CommerceProduct>();
        product->productId = 1000 + i;
        product->applicationId = 7;
        product->type = i % 4;
        product->name = "product." + std::to_string(i);
        product->foreignId = "com.maker.game.product" + std::to_string(i);
        // Amounts vary with the index: product 3 gets 102 and 30 here, and 53 as its sell price
        // below.
        product->prices = std::vector<std::shared_ptr<CommercePrice>>{Price(1, 99 + i), Price(2, 10 * i)};
        product->sellPrices = std::vector<std::shared_ptr<CommercePrice>>{Price(1, 50 + i)};
        product->walletAmount = Price(2, 100 + i);
        // A JSON text held as a string, so its quotes have to be escaped when the shop is written
        // and resolved when it is read. Product 7 carries tier 2.
        product->config = R"({"tier":)" + std::to_string(i % 5) + "}";
        details.products->push_back(product);

        auto offer = std::make_shared<CommerceProductOffer>();
        offer->campaignKey = "campaign." + std::to_string(i) + ":3";
        offer->productNames = std::vector<std::optional<std::string>>{*product->name, "product.bonus"};
        offer->availableItems = i;
        // Mixes short and long numbers: offers 0, 3, 6 and so on get -1, while offer 1 gets
        // 1766573600000.
        offer->offerEnds = i % 3 == 0 ? -1 : 1766570000000 + i * 3600000LL;
        offer->limitedSupply = i % 2 == 0 ? -1 : 500;
        details.offers->push_back(offer);
    }
    return details;
}

CacheableChatThread Thread() {
    CacheableChatThread thread;
    thread.status = "OK";
    thread.cacheKey = "thread-77-v1000";
    thread.ChatThreadId = 77;
    thread.MembersList = std::vector<std::int64_t>{11, 12, 13};
    thread.MessagesList.emplace();
    for (int i = 0; i < 1000; ++i) {
        auto message = std::make_shared<ChatThreadMessage>();
        message->Message = "message number " + std::to_string(i) + ", with a few words of chat in it";
        // Cycles through 11, 12 and 13, the same ids as in MembersList.
        message->SenderUserId = 11 + i % 3;
        message->Timestamp = 1766570000000 + i * 1000LL;
        message->SeenByRequestingUser = i % 2 == 0;
        thread.MessagesList->push_back(message);
    }
    return thread;
}

Settings FiftyProperties() {
    Settings answer;
    answer.properties.emplace();
    for (int i = 0; i < 50; ++i) {
        answer.properties->push_back(std::make_shared<Settings::SettingProperty>("property." + std::to_string(i),
                                                                                 "value-" + std::to_string(i * 7)));
    }
    return answer;
}

// Times ToJsonText together with freeing its text, as the string dies at the end of each
// iteration. The record does not change, so the size of the last text stands for all of them in
// the byte count.
template <class R>
void Serialise(benchmark::State& state, const R& record) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = record.ToJsonText();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The text is made once before the loop, so writing it is not timed. The decoded result is a
// temporary that dies within its iteration, so letting go of it is part of the figure.
template <class R>
void Decode(benchmark::State& state, const R& record) {
    const std::string text = record.ToJsonText();
    for (auto _ : state) benchmark::DoNotOptimize(Velmora::DeserializeResponse<R>(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_SerialiseSettings50(benchmark::State& state) {
    // The record is a temporary that lives until the call returns: it is built once, ahead of the
    // timed loop.
    Serialise(state, FiftyProperties());
}
void BM_SerialiseCommerceDetails200(benchmark::State& state) {
    Serialise(state, Shop());
}
void BM_SerialiseChatThread1000(benchmark::State& state) {
    Serialise(state, Thread());
}
void BM_DecodeSettings50(benchmark::State& state) {
    Decode(state, FiftyProperties());
}
void BM_DecodeCommerceDetails200(benchmark::State& state) {
    Decode(state, Shop());
}
void BM_DecodeChatThread1000(benchmark::State& state) {
    Decode(state, Thread());
}
// `work` against the parser alone on `text` (kept with room after it, as a decrypted answer is,
// so the parser reads it in place), in alternating rounds, timed in thread CPU time.
struct NextToParse {
    // Seconds summed over all rounds, for `work` here and for the parser in the next field.
    double working = 0;
    double parsing = 0;
    double bytes = 0;  // parsed, and taken by `work` as often
};
// Precondition: `text` must own at least SIMDJSON_PADDING bytes of capacity past its size, which
// PaddedText provides. `work` is expected to go through the same text once per call, because both
// times are later divided by the same byte count.
template <class F>
NextToParse NextToBareParse(benchmark::State& state, const std::string& text, F&& work) {
    // One parser serves every round, so its buffers are reused and the parse figure is not
    // burdened with allocating them each time.
    simdjson::dom::parser parser;
    // Sixteen calls between two clock readings spread the cost of reading the clock thinly over
    // each call.
    constexpr int Round = 16;
    NextToParse times;
    for (auto _ : state) {
        const double t0 = ThreadCpuSeconds();
        for (int i = 0; i < Round; ++i) work();
        const double t1 = ThreadCpuSeconds();
        for (int i = 0; i < Round; ++i) {
            simdjson::dom::element root;
            // The false tells simdjson not to copy the text into a padded buffer of its own. It
            // may then read past the end of the text, hence the spare capacity callers must
            // supply.
            if (parser.parse(text.data(), text.size(), false).get(root) != simdjson::SUCCESS) {
                state.SkipWithError("the parser refused the text");
            }
            benchmark::DoNotOptimize(root);
        }
        // t1 both ends the work and starts the parsing, so the clock is read three times a round.
        // The sums are updated only after the last reading, outside both timed stretches.
        times.parsing += ThreadCpuSeconds() - t1;
        times.working += t1 - t0;
    }
    // Bytes for one side, not both together: 10 iterations over a text of 1000 bytes give 10 * 16
    // * 1000 = 160000.
    times.bytes = static_cast<double>(state.iterations()) * Round * static_cast<double>(text.size());
    return times;
}

// Returns the text with spare capacity behind it. That room belongs to this string object: a copy
// of it need not keep the capacity, so hold the result and pass it by reference.
std::string PaddedText(const Record& record) {
    std::string text = record.ToJsonText();
    text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    return text;
}

// The decoder next to the parser alone: the gap is what building the records costs.
template <class R>
void DecodeNextToBareParse(benchmark::State& state, const R& record) {
    const std::string text = PaddedText(record);
    const NextToParse times =
        NextToBareParse(state, text, [&] { benchmark::DoNotOptimize(Velmora::DeserializeResponse<R>(text)); });
    // Bytes per second over a million: 32000000 bytes in 0.05 s read as 640.
    state.counters["decodeMBps"] = times.bytes / times.working / 1e6;
    state.counters["parseMBps"] = times.bytes / times.parsing / 1e6;
    state.counters["ratio"] = times.parsing / times.working;  // decoding's throughput / the bare parse's
    // The same as time per kilobyte, for the aim on the ratio (at most 1 / 0.6 the parse's time).
    state.counters["decodeUsPerKB"] = times.working / times.bytes * 1e9;
    // Seconds per byte times 1e9 is microseconds per 1000 bytes, so 500 MB/s corresponds to 2 us.
    state.counters["parseUsPerKB"] = times.parsing / times.bytes * 1e9;
}

void BM_DecodeNextToBareParseCommerceDetails200(benchmark::State& state) {
    DecodeNextToBareParse(state, Shop());
}
void BM_DecodeNextToBareParseSettings50(benchmark::State& state) {
    DecodeNextToBareParse(state, FiftyProperties());
}

// The floor under any decoder into these records: the shop's records made again from a decoded
// copy (the same objects, lists and texts; no JSON read at all) and freed, next to a bare parse
// of the shop's text. buildOverParse is the time of the first over the second.
std::shared_ptr<CommercePrice> SamePrice(const CommercePrice& source) {
    return Price(source.currency, source.amount);
}
// Needs an engaged source list without null entries. Reserving first keeps the list to one
// allocation, so regrowth does not inflate the floor.
List<CommercePrice> SamePrices(const List<CommercePrice>& source) {
    List<CommercePrice> prices;
    prices.emplace();
    prices->reserve(source->size());
    for (const auto& price : *source) prices->push_back(SamePrice(*price));
    return prices;
}
// Copies field by field and dereferences each optional and pointer unchecked, which holds for a
// shop made by Shop(). A field newly filled there must be copied here too, or the floor comes out
// too low.
std::shared_ptr<CommerceDetails> SameShop(const CommerceDetails& source) {
    auto details = std::make_shared<CommerceDetails>();
    details->status.emplace(*source.status);
    details->cacheKey.emplace(*source.cacheKey);
    details->cacheTimestamp.emplace(*source.cacheTimestamp);
    details->products.emplace();
    details->products->reserve(source.products->size());
    for (const auto& from : *source.products) {
        auto product = std::make_shared<CommerceProduct>();
        product->productId = from->productId;
        product->applicationId = from->applicationId;
        product->type = from->type;
        product->prices = SamePrices(from->prices);
        product->sellPrices = SamePrices(from->sellPrices);
        product->name.emplace(*from->name);
        product->foreignId.emplace(*from->foreignId);
        product->walletAmount = SamePrice(*from->walletAmount);
        product->config.emplace(*from->config);
        // Moving hands over the pointer without touching its reference count.
        details->products->push_back(std::move(product));
    }
    details->offers.emplace();
    details->offers->reserve(source.offers->size());
    for (const auto& from : *source.offers) {
        auto offer = std::make_shared<CommerceProductOffer>();
        offer->campaignKey.emplace(*from->campaignKey);
        offer->productNames.emplace();
        offer->productNames->reserve(from->productNames->size());
        for (const auto& name : *from->productNames) offer->productNames->emplace_back(*name);
        offer->availableItems = from->availableItems;
        offer->offerEnds = from->offerEnds;
        offer->limitedSupply = from->limitedSupply;
        details->offers->push_back(std::move(offer));
    }
    return details;
}

void BM_BuildShopRecordsNextToBareParse(benchmark::State& state) {
    const std::string text = PaddedText(Shop());
    // Decoded once before timing starts; the timed work only reads from it.
    const auto source = Velmora::DeserializeResponse<CommerceDetails>(text);
    const NextToParse times = NextToBareParse(state, text, [&] { benchmark::DoNotOptimize(SameShop(*source)); });
    // Below 1 the records are made faster than the text is parsed: 0.5 means half the parse's
    // time.
    state.counters["buildOverParse"] = times.working / times.parsing;
}

// Decoding at least 500 MB/s, and at least 0.6 of a bare parse's throughput.
bool DeclareDecodeAims(const char* benchmark, const std::string& answer) {
    using BenchSupport::Aim;
    // The benchmark name and the figure names are plain strings that must match the registered
    // benchmark and its counter keys, so rename them together.
    BenchSupport::AimReport::Declare(Aim{
        .benchmark = benchmark, .name = "decoding " + answer, .figure = "decodeMBps", .unit = "MB/s", .atLeast = 500});
    // Throughput of at least 0.6 turned into time: if the parse takes 1 us per KB, decoding may
    // take up to about 1.67 us.
    return BenchSupport::AimReport::Declare(Aim{.benchmark = benchmark,
                                                .name = "decoding " + answer + ", time per KB",
                                                .figure = "decodeUsPerKB",
                                                .unit = "us",
                                                .reference = "parseUsPerKB",
                                                .referenceName = "a bare parse of the same bytes",
                                                .ratioAtMost = 1 / 0.6});
}
// Initialising these constants is what declares the aims, before main runs; the values themselves
// are not read here.
const bool kShopAims = DeclareDecodeAims("BM_DecodeNextToBareParseCommerceDetails200", "the 200-product shop");
const bool kSettingsAims = DeclareDecodeAims("BM_DecodeNextToBareParseSettings50", "the 50-property settings");

BENCHMARK(BM_SerialiseSettings50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SerialiseCommerceDetails200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SerialiseChatThread1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeSettings50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeCommerceDetails200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeChatThread1000)->Unit(benchmark::kMicrosecond);
// For the three NextToBareParse benchmarks one iteration is 16 calls of the work plus 16 parses,
// so read their counters rather than the time column.
BENCHMARK(BM_DecodeNextToBareParseCommerceDetails200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeNextToBareParseSettings50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildShopRecordsNextToBareParse)->Unit(benchmark::kMicrosecond);

}  // namespace

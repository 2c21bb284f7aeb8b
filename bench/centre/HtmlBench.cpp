// StringExtension::ConvertHtmlTags on article bodies of 1 KB, 64 KB and 1 MB, and the direct
// reading of the conversion (fifteen cleaning passes erasing in place, then the replacement
// table one key at a time) on the same bodies. A body is the shipped articles of every culture
// one after another, repeated up to the size, so it holds their paragraphs with attributes,
// lists, emphasis, links, headings, entities and images in their real proportions.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "centre/text/StringExtension.h"
#include "tests/centre/reference/HtmlReference.h"

namespace {

const std::string& Body(std::size_t size) {
    static std::map<std::size_t, std::string> bodies;
    auto& body = bodies[size];
    if (!body.empty()) return body;
    std::string articles;
    std::map<std::string, std::string> files;  // sorted, so every run builds the same body
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HELPCENTRE_CONTENT_DIR)) {
        if (entry.path().extension() != ".html") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        files[entry.path().string()] = text.str();
    }
    for (const auto& [path, text] : files) articles += text;
    while (body.size() < size) body += articles;
    body.resize(size);
    return body;
}

void BM_ConvertHtmlTags(benchmark::State& state) {
    const std::string& body = Body(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(VokCenterTool::StringExtension::ConvertHtmlTags(body));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_DirectReading(benchmark::State& state) {
    const std::string& body = Body(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CentreReference::ConvertHtmlTags(body));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_ConvertHtmlTags)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectReading)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#include "connector/json/internal/JsonDocument.h"

#include <cstring>

#include <simdjson.h>

#include "connector/json/internal/JsonNesting.h"

namespace VelmoraConnector {

struct JsonDocument::Parser {
    // No deeper than the tree reader takes, so both accept the same texts.
    // A failed allocation leaves the parser empty: it then refuses every text, and the tree
    // reader takes over.
    Parser() {
        if (parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, JsonNesting::kMaxDepth) != simdjson::SUCCESS) {
            return;
        }
    }
    simdjson::dom::parser parser;
    bool busy = false;
};

namespace {
// Texts above this get a parser of their own, so the thread's buffers stay small.
constexpr std::size_t kLargestSharedText = 1 << 20;
static_assert(JsonDocument::kPadding >= simdjson::SIMDJSON_PADDING);
}  // namespace

JsonDocument::Parser& JsonDocument::ThreadParser() {
    thread_local Parser parser;
    return parser;
}

JsonDocument::JsonDocument() {
    Parser& shared = ThreadParser();
    if (!shared.busy) {
        shared.busy = true;
        leased_ = &shared;
    }
}

JsonDocument::~JsonDocument() {
    if (leased_ != nullptr) leased_->busy = false;
}

bool JsonDocument::Parse(std::string_view text, std::size_t readable) {
    parser_ = leased_;
    if (parser_ == nullptr || text.size() > kLargestSharedText) {
        if (!own_) own_ = std::make_unique<Parser>();
        parser_ = own_.get();
    }
    simdjson::dom::element root;
    const bool inPlace = readable >= text.size() + kPadding;
    if (parser_->parser.parse(text.data(), text.size(), !inPlace).get(root) != simdjson::SUCCESS) return false;
    root_.Assign(&root);
    return true;
}

}  // namespace VelmoraConnector

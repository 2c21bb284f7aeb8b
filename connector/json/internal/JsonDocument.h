#pragma once

#include <memory>
#include <string_view>

#include "connector/json/internal/JsonView.h"

namespace VelmoraConnector {

// A JSON text parsed by the fast validating parser, its values read in place through
// JsonView. Each thread reuses one parser (and its buffers); a document made while
// another is open on the same thread, or for a very large text, has a parser of its own.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Bytes past the end of a text that the parser may read. A text with that many more
    // bytes readable after it (`readable` counts from its start) is parsed where it is;
    // any other is first copied into the parser's own buffer.
    static constexpr std::size_t kPadding = 64;

    // False when the parser refuses the text: not JSON, or JSON it does not take (a byte
    // order mark, integers beyond 64 bits, very deep nesting). The caller then reads the
    // text with the tree parser, which gives the exact result or error.
    bool Parse(std::string_view text, std::size_t readable = 0);
    const JsonView& Root() const { return root_; }

private:
    struct Parser;
    static Parser& ThreadParser();

    Parser* leased_ = nullptr;  // the thread's parser, while this document holds it
    std::unique_ptr<Parser> own_;
    Parser* parser_ = nullptr;
    JsonView root_;
};

}  // namespace VelmoraConnector

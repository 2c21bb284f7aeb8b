/*
 * Writes records as JSON and decodes them from a run-time Target description. Reading has two
 * paths: ReadTree works on a parsed tree and throws on failure, while ReadTextInPlace works on
 * views of the text and answers null when it cannot finish. Both pick the object alike, a
 * registered transition first and then target.make.
 */
#include "connector/json/Record.h"

#include "connector/json/RecordDefinition.h"
#include "connector/json/internal/JsonDocument.h"
#include "connector/json/internal/JsonNesting.h"

namespace VelmoraConnector {

JsonValue Record::ToJson() const {
    JsonValue object;
    JsonWriter::MakeObject(object, WrittenFieldCount());
    JsonWriter writer(object);
    WriteFields(writer);
    return object;
}

std::string Record::ToJsonText() const {
    return ToJson().dump();
}

void Record::ReadJson(const JsonValue& object, const ReadOptions& options) {
    // Checked before any field is touched, so a value of another kind leaves the record unchanged.
    if (!object.is_object()) throw DeserializationException("Expected an object.");
    JsonReader reader(object, options);
    ReadFields(reader);
}

namespace RecordReading {

namespace {
std::shared_ptr<Record> Transitioned(const Target& target, const ReadOptions& options) {
    if (!options.typeTransitions) return nullptr;
    auto created = TypeTransitionConverter::Create(target.declared);
    // An object that cannot stand for the declared class is dropped here. ReadAs relies on this,
    // since its static_pointer_cast checks nothing.
    if (created && target.accepts(*created)) return created;
    return nullptr;
}
}  // namespace

std::shared_ptr<Record> ReadTree(const JsonValue& json, const Target& target, const ReadOptions& options) {
    if (!json.is_object()) JsonKinds::Mismatch("an object", json);
    std::shared_ptr<Record> record = Transitioned(target, options);
    if (!record) record = target.make();
    // Reached by an abstract class without a usable transition, because its make returns null.
    if (!record) {
        throw DeserializationException(std::string("cannot create an instance of the abstract record ") + target.name);
    }
    JsonReader reader(json, options);
    record->ReadFields(reader);
    return record;
}

// Null means that the tree path has to decide, not that the text is bad. A record filled halfway
// is dropped with it, so callers never see partial fields.
std::shared_ptr<Record> ReadTextInPlace(const std::string& text, const Target& target, const ReadOptions& options) {
    JsonDocument document;
    // A string's spare capacity is readable (a decrypted answer keeps some for this).
    if (!document.Parse(text, text.capacity())) return nullptr;
    try {
        // A reference into `document`, which therefore has to outlive the reader.
        const JsonView& root = document.Root();
        if (root.kind() != JsonView::Kind::Object) return nullptr;
        std::shared_ptr<Record> record = Transitioned(target, options);
        if (!record) record = target.make();
        if (!record) return nullptr;
        JsonViewReader reader(root, options);
        // False for classes that read only trees, which is what the base class answers by default.
        if (!record->ReadViewFields(reader)) return nullptr;
        return record;
    } catch (const JsonViewDeclined&) {
        return nullptr;
    } catch (const DeserializationException&) {
        return nullptr;  // raised by a host's code; the tree path raises it again, in order
    }
}

std::shared_ptr<Record> ReadParsed(const std::string& text, const Target& target, const ReadOptions& options) {
    // The parsed tree is a temporary that lives until ReadTree has returned.
    return ReadTree(JsonNesting::Parse(text, "The text"), target, options);
}

}  // namespace RecordReading

}  // namespace VelmoraConnector

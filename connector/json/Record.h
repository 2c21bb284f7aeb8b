#pragma once

#include <memory>
#include <string>

#include "connector/json/JsonValue.h"
#include "connector/json/ReadOptions.h"

namespace VelmoraConnector {

class JsonWriter;
class JsonReader;
class KeyCollector;

// Base of every request and answer record. A record lists its own fields once, in
// `template <class V> void Fields(V& v)`, and declares itself with VELMORA_RECORD
// (connector/json/RecordFields.h), which chains the base class's fields first.
class Record {
 public:
  virtual ~Record() = default;

  virtual const char* RecordName() const = 0;
  virtual void WriteFields(JsonWriter&) const {}
  virtual void ReadFields(JsonReader&) {}
  // The keys this class adds itself (base classes' keys not included).
  virtual void OwnFieldKeys(KeyCollector&) const {}

  // The record as a JSON object, every field written (null as null).
  JsonValue ToJson() const;
  std::string ToJsonText() const;
  // Fills the fields present in `object`; absent keys keep their values.
  void ReadJson(const JsonValue& object, const ReadOptions& options = ReadOptions::Plain());
};

}  // namespace VelmoraConnector

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connector/json/JsonFwd.h"
#include "connector/request/APIAttribute.h"
#include "connector/request/CatalogueAnswer.h"
#include "connector/request/RequestBase.h"

namespace VelmoraConnector {

class QueueExecutor;

struct CatalogueQueueOptions {
    bool addFirstInQueue = false;
    bool limitedRetries = false;
    std::int32_t retryLimit = 3;
};

// Every request class by its name ("RequestSettings", ...), for tools that send
// requests chosen at run time.
class RequestCatalogue {
public:
    static std::vector<std::string> Names();
    static bool Contains(const std::string& className);
    // std::invalid_argument for an unknown name.
    static std::unique_ptr<RequestBase> Create(const std::string& className);
    static const APIAttribute& Attribute(const std::string& className);
    // The name of the class the answer is decoded as ("SessionUser", ...).
    static std::string AnswerClass(const std::string& className);
    // The keys of the class's own fields (the common fields are the queue's to fill).
    static std::vector<std::string> FieldKeys(const std::string& className);

    // Sets own fields from an object keyed by wire keys. A key that is not an own field
    // is std::invalid_argument; a value of the wrong kind DeserializationException.
    static void SetFields(RequestBase& request, const JsonValue& fields);

    // Creates the request, sets its fields and queues it; `receiver` gets the answer.
    static void Queue(QueueExecutor& queue, const std::string& className, const JsonValue& fields,
                      CatalogueReceiver receiver, const CatalogueQueueOptions& options = {});
};

}  // namespace VelmoraConnector

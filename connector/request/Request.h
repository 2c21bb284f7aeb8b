#pragma once

#include "connector/request/RequestBase.h"

namespace VelmoraConnector {

// A request whose answer is decoded as T.
template <class T>
class Request : public RequestBase {
public:
    using ResponseType = T;
};

}  // namespace VelmoraConnector

// Declares a concrete request class: its record fields (as VELMORA_RECORD, defined with
// VELMORA_RECORD_DEFINE in its source file) and its APIAttribute, given last as designated
// initialisers, e.g.
//   VELMORA_REQUEST(RequestLogin, Request<SessionUser>,
//                   {.uri = "user/login", .description = "Logins the user.", .requiresLogin = false})
#define VELMORA_REQUEST(Self, Base, ...) \
    VELMORA_RECORD(Self, Base)           \
    VELMORA_REQUEST_ATTRIBUTE_(Self, __VA_ARGS__)

#define VELMORA_REQUEST_WITHOUT_FIELDS(Self, Base, ...) \
public:                                                 \
    template <class V>                                  \
    void Fields(V&) {}                                  \
    VELMORA_REQUEST(Self, Base, __VA_ARGS__)

// The same declared and defined in the class (connector/json/RecordDefinition.h), for a
// request that only one source file uses.
#define VELMORA_REQUEST_INLINE(Self, Base, ...) \
    VELMORA_RECORD_INLINE(Self, Base)           \
    VELMORA_REQUEST_ATTRIBUTE_(Self, __VA_ARGS__)

#define VELMORA_REQUEST_ATTRIBUTE_(Self, ...)                                \
    static const ::VelmoraConnector::APIAttribute& Attribute() {             \
        static const ::VelmoraConnector::APIAttribute attribute __VA_ARGS__; \
        return attribute;                                                    \
    }                                                                        \
    const ::VelmoraConnector::APIAttribute& GetAttribute() const override {  \
        CheckDeclaredAttribute(typeid(*this), typeid(Self), #Self);          \
        return Attribute();                                                  \
    }

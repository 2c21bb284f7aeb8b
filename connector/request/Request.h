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

// Declares a concrete request class: its record fields (as VELMORA_RECORD) and its
// APIAttribute, given last as designated initialisers, e.g.
//   VELMORA_REQUEST(RequestLogin, Request<SessionUser>,
//                   {.uri = "user/login", .description = "Logins the user.", .requiresLogin = false})
#define VELMORA_REQUEST(Self, Base, ...)                                     \
    VELMORA_RECORD(Self, Base)                                               \
    static const ::VelmoraConnector::APIAttribute& Attribute() {             \
        static const ::VelmoraConnector::APIAttribute attribute __VA_ARGS__; \
        return attribute;                                                    \
    }                                                                        \
    const ::VelmoraConnector::APIAttribute& GetAttribute() const override {  \
        CheckDeclaredAttribute(typeid(*this), typeid(Self), #Self);          \
        return Attribute();                                                  \
    }

#define VELMORA_REQUEST_WITHOUT_FIELDS(Self, Base, ...) \
public:                                                 \
    template <class V>                                  \
    void Fields(V&) {}                                  \
    VELMORA_REQUEST(Self, Base, __VA_ARGS__)

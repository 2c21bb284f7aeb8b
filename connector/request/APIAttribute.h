#pragma once

#include <optional>
#include <string>
#include <typeindex>

namespace VelmoraConnector {

// Where a request class goes and how the queue treats it. Each concrete request class
// declares exactly one, with designated initialisers:
//   {.uri = "user/login", .description = "Logins the user.", .requiresLogin = false}
struct APIAttribute {
    std::string uri{};                         // below the base URL, no leading "/"
    std::optional<std::string> description{};  // for people; never sent
    bool persisted = false;                    // kept on the device until answered
    bool requiresLogin = true;                 // waits while nobody is logged in

    // The attribute declared by exactly that class (bases are not searched); null when the
    // class is unknown or declares none. Classes become known when first serialised and
    // through the request catalogue.
    static const APIAttribute* GetAttributeFromRequestType(std::type_index requestType);
    static void Register(std::type_index requestType, const APIAttribute& attribute);
};

}  // namespace VelmoraConnector

#pragma once

#include <string>

#include "apps/dev-server/protocol/ServerFailure.h"

namespace DevServer {

// A plain shape check: one "@" with text on both sides. The server sends no mail.
class EmailCheck {
public:
    static void Require(const std::string& email) {
        const auto at = email.find('@');
        if (at == std::string::npos || at == 0 || at + 1 == email.size() ||
            email.find('@', at + 1) != std::string::npos) {
            throw ServerFailure("email has an invalid format",
                                "an e-mail address needs one \"@\" with text on both sides");
        }
    }
};

}  // namespace DevServer

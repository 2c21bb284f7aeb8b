#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// One share link per user and the installs counted through it.
class ShareTable {
public:
    explicit ShareTable(StateStore& store);

    // The user's link code, made on first use.
    std::string CodeOf(std::int64_t userId);
    // Counts one install for the code; false for an unknown code.
    bool CountInstall(const std::string& code);
    std::int64_t Installs(std::int64_t userId);

private:
    StateStore& store_;
};

}  // namespace DevServer

#pragma once
#include <cstdint>

#include "tests/centre/support/FakeHelpDesk.h"

namespace CentreBench {

// The shipped help centre answered from memory: the request manager's downloads are served from
// the authored content (the same categories, sections and articles dev-server publishes, in the
// list shape of the public API), without a network, and counted. Installed for its lifetime.
class ShippedHelpDesk {
public:
    ShippedHelpDesk();

    // Downloads asked for so far (answered or not).
    std::int64_t Requests() { return static_cast<std::int64_t>(desk_.Asked().size()); }

private:
    VokCenterTool::FakeHelpDesk desk_;
};

}  // namespace CentreBench

#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace CentreBench {

// The shipped help centre answered from memory: the request manager's downloads are served from
// the authored content (the same categories, sections and articles dev-server publishes, in the
// list shape of the public API), without a network, and counted. Installed for its lifetime.
class ShippedHelpDesk {
public:
    ShippedHelpDesk();
    ~ShippedHelpDesk();
    ShippedHelpDesk(const ShippedHelpDesk&) = delete;
    ShippedHelpDesk& operator=(const ShippedHelpDesk&) = delete;

    // Downloads asked for so far (answered or not).
    std::int64_t Requests() const { return requests_->load(); }

private:
    std::shared_ptr<std::atomic<std::int64_t>> requests_ = std::make_shared<std::atomic<std::int64_t>>(0);
};

}  // namespace CentreBench

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// A data export goes PENDING -> READY (with a password) once its delay has passed, and READY ->
// EXPIRED after the expiry when one is set. A removal goes PENDING -> READY once its delay has
// passed, and is carried out at that moment; until then it can be cancelled.
class PrivacyLifecycle {
public:
    struct Timing {
        std::chrono::milliseconds DumpDelay{10000};
        std::chrono::milliseconds DumpExpiry{0};  // 0: a ready export never expires
        std::chrono::milliseconds RemovalDelay{30000};
    };
    using Clock = std::function<std::int64_t()>;  // milliseconds since 1970

    // `passwordKey` derives the export passwords, so none is ever stored.
    PrivacyLifecycle(StateStore& store, Timing timing, std::vector<std::uint8_t> passwordKey, Clock clock);

    // Each returns the record as it stands after the step, with time-driven changes applied.
    PrivacyRecord Status(std::int64_t userId);
    PrivacyRecord RequestDump(std::int64_t userId, const std::string& email);
    PrivacyRecord RequestRemoval(std::int64_t userId);
    PrivacyRecord CancelRemoval(std::int64_t userId);

    // The password that opens a ready export; the same for the same request every time.
    std::string DumpPassword(std::int64_t userId, const PrivacyRecord& record) const;

private:
    PrivacyRecord Update(std::int64_t userId, const std::function<void(PrivacyRecord&)>& change);
    void Advance(PrivacyRecord& record, std::int64_t now, bool& removalDue) const;

    StateStore& store_;
    Timing timing_;
    std::vector<std::uint8_t> passwordKey_;
    Clock clock_;
};

}  // namespace DevServer

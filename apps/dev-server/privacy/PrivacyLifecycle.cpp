/*
 * Moves a user's export and removal states forward without a timer: a change that has come due is
 * applied when one of the calls below next touches the record. Update is their common path. It
 * reads the clock once and, inside the store's update callback, applies overdue changes, then the
 * caller's change, then whatever that change made due. Forgetting the user comes last, after the
 * callback has returned.
 */
#include "apps/dev-server/privacy/PrivacyLifecycle.h"

#include <utility>

#include "apps/dev-server/state/SecretHasher.h"

namespace DevServer {
namespace {

constexpr const char* kPending = "PENDING";
constexpr const char* kReady = "READY";
constexpr const char* kExpired = "EXPIRED";

}  // namespace

PrivacyLifecycle::PrivacyLifecycle(StateStore& store, Timing timing, std::vector<std::uint8_t> passwordKey, Clock clock)
    : store_(store), timing_(timing), passwordKey_(std::move(passwordKey)), clock_(std::move(clock)) {}

void PrivacyLifecycle::Advance(PrivacyRecord& record, std::int64_t now, bool& removalDue) const {
    // With DumpDelay 10000 and DumpExpiry 5000, an export requested at 0 is ready from 10000 and
    // expired from 15000. Both tests run in one pass, so a pending record first looked at after
    // 15000 goes straight to expired.
    if (record.DumpState == kPending && now - record.DumpRequestedAt >= timing_.DumpDelay.count()) {
        record.DumpState = kReady;
    }
    if (record.DumpState == kReady && timing_.DumpExpiry.count() > 0 &&
        now - record.DumpRequestedAt >= timing_.DumpDelay.count() + timing_.DumpExpiry.count()) {
        record.DumpState = kExpired;
    }
    if (record.RemovalState == kPending && now - record.RemovalRequestedAt >= timing_.RemovalDelay.count()) {
        record.RemovalState = kReady;
        // Carrying out the removal also drops the export, whatever state it is in.
        record.DumpState.clear();
        record.DumpEmail.clear();
        record.DumpRequestedAt = 0;
        removalDue = true;
    }
}

PrivacyRecord PrivacyLifecycle::Update(std::int64_t userId, const std::function<void(PrivacyRecord&)>& change) {
    const std::int64_t now = clock_();
    bool removalDue = false;
    PrivacyRecord result = store_.UpdatePrivacy(userId, [&](PrivacyRecord& record) {
        Advance(record, now, removalDue);
        change(record);
        // The second pass lets a request with a zero delay complete within the same call.
        Advance(record, now, removalDue);
    });
    // The flag is set just on the step from pending to ready, so later calls on a removed user do
    // not forget them again.
    if (removalDue) store_.ForgetUser(userId);
    return result;
}

PrivacyRecord PrivacyLifecycle::Status(std::int64_t userId) {
    return Update(userId, [](PrivacyRecord&) {});
}

PrivacyRecord PrivacyLifecycle::RequestDump(std::int64_t userId, const std::string& email) {
    const std::int64_t now = clock_();
    return Update(userId, [&](PrivacyRecord& record) {
        // A pending export keeps its place in line; a finished one makes room for a new one.
        if (record.DumpState == kPending) {
            record.DumpEmail = email;
            return;
        }
        record.DumpState = kPending;
        record.DumpEmail = email;
        record.DumpRequestedAt = now;
    });
}

PrivacyRecord PrivacyLifecycle::RequestRemoval(std::int64_t userId) {
    const std::int64_t now = clock_();
    return Update(userId, [&](PrivacyRecord& record) {
        // Asking again keeps the first request time, so it does not postpone the removal.
        if (record.RemovalState == kPending || record.RemovalState == kReady) return;
        record.RemovalState = kPending;
        record.RemovalRequestedAt = now;
    });
}

PrivacyRecord PrivacyLifecycle::CancelRemoval(std::int64_t userId) {
    return Update(userId, [](PrivacyRecord& record) {
        if (record.RemovalState != kPending) return;  // a carried-out removal cannot be undone
        record.RemovalState.clear();
        record.RemovalRequestedAt = 0;
    });
}

std::string PrivacyLifecycle::DumpPassword(std::int64_t userId, const PrivacyRecord& record) const {
    // The request time is part of the hashed text, so an export requested at another time gets
    // another password, while a new address on a pending one changes nothing.
    const std::string digest = SecretHasher::HmacSha256Hex(
        passwordKey_, "data-dump:" + std::to_string(userId) + ":" + std::to_string(record.DumpRequestedAt));
    return digest.substr(0, 12);
}

}  // namespace DevServer

/*
 * Turns the mode and the write failures of a preference store into messages for the player, where
 * an empty string means nothing to report.
 */
#include "apps/ringtower/SaveReport.h"

#include "platform/store/PreferenceStore.h"

namespace RingtowerApp {

std::string SaveReport::Unusable() const {
    if (store_.mode() != Store::PreferenceStore::Mode::Memory) return {};
    return "the data folder cannot be used: " + store_.problem();
}

std::string SaveReport::AtStart() const {
    // A read-only store is reported here although Unusable lets it pass; a store in memory gets a
    // message from both.
    if (store_.mode() == Store::PreferenceStore::Mode::Writable) return {};
    return "progress cannot be saved: " + store_.problem();
}

std::string SaveReport::Summary() const {
    const std::uint64_t failed = store_.failedWrites();
    if (failed == 0) return {};
    return std::to_string(failed) + (failed == 1 ? " save" : " saves") +
           " failed, the progress of this run is not saved (first: " + store_.firstWriteFailure() + ")";
}

}  // namespace RingtowerApp

#pragma once
#include <string>

namespace Store {
class PreferenceStore;
}

namespace RingtowerApp {

// What a run tells the player about the saved progress. The game itself stays silent about its
// saves; the headless runner prints these lines, the window shows them as a notice.
class SaveReport {
public:
    explicit SaveReport(const Store::PreferenceStore& store) : store_(store) {}

    // The data folder cannot be used at all (nothing could be read or made): a headless run
    // does not start. Empty otherwise.
    std::string Unusable() const;
    // Progress cannot be saved from the start (the store was only read, or lives in memory).
    std::string AtStart() const;
    // One line when any save of the run failed; empty when none did.
    std::string Summary() const;

private:
    const Store::PreferenceStore& store_;
};

}  // namespace RingtowerApp

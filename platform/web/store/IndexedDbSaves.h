#pragma once
#include <string>

namespace Store {
class PreferenceStore;
}

namespace Web {

// The saves folder kept in the browser's IndexedDB. IndexedDbSaves.js mounts it and reads it in
// before main runs; from then on the folder is written out after the commits of a followed store
// (once the task that committed is over), and when the page is hidden or left (a phone may end a
// hidden page without notice).
class IndexedDbSaves {
public:
    static constexpr const char* kFolder = "/saves";

    // Whether the folder was read from IndexedDB: false when the browser refused it (private
    // mode, storage off), and then nothing written there outlives the page.
    static bool Available();
    // Why it is not available; empty when it is.
    static std::string Problem();
    // Writes the folder out after each of the store's commits.
    static void Follow(Store::PreferenceStore& store);
    // Asks for the folder to be written out once the current task is over (one write at a time;
    // requests meanwhile make one more after).
    static void Flush();
};

}  // namespace Web

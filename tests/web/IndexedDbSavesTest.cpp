// Run by SavesTest.html: "write" saves a moment of the game in a transaction, "read" (a reloaded
// page) finds it again, read back from IndexedDB; "refused" runs where the browser has no IndexedDB.
#include <cstdio>
#include <filesystem>
#include <string>

#include <emscripten.h>

#include "platform/store/PreferenceStore.h"
#include "platform/web/store/IndexedDbSaves.h"

// The page ends the test once nothing waits to be written.
EM_JS(void, TestDone, (int failed), { Module.testDone(failed); });
// Write-outs to IndexedDB begun so far (the page counts them).
EM_JS(int, WriteOuts, (), { return Module.writeOuts; });

namespace {

int Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string step = argc > 1 ? argv[1] : "";
    if (step == "refused") {
        int failed = Check(!Web::IndexedDbSaves::Available(), "without IndexedDB the folder is not available");
        failed += Check(!Web::IndexedDbSaves::Problem().empty(), "and the problem says why");
        std::printf("%s\n", Web::IndexedDbSaves::Problem().c_str());
        TestDone(failed);
        return 0;
    }
    int failed = Check(Web::IndexedDbSaves::Available(), "the saves folder came from IndexedDB");
    if (!Web::IndexedDbSaves::Problem().empty()) std::printf("%s\n", Web::IndexedDbSaves::Problem().c_str());
    Store::PreferenceStore store{std::filesystem::path(Web::IndexedDbSaves::kFolder) /
                                 Store::PreferenceStore::kFileName};
    failed += Check(store.isPersistent(), "the store opened writable");
    if (step == "write") {
        Web::IndexedDbSaves::Follow(store);
        {
            Store::PreferenceStore::Transaction moment(&store);
            store.SetString("SaveData_v2", "{\"level\":3}");
            failed += Check(moment.Commit(), "the moment was committed");
        }
        Store::PreferenceStore::Transaction next(&store);
        store.SetInt("HasAcceptedTerms", 1);
        failed += Check(next.Commit(), "a second moment was committed");
        failed += Check(WriteOuts() == 0, "the commits did not wait for a write-out");
        // testDone sees that both went out in one write-out.
    } else {
        failed += Check(store.GetString("SaveData_v2") == "{\"level\":3}", "the saved level is back");
        failed += Check(store.GetInt("HasAcceptedTerms") == 1, "the second value of the moment is back");
    }
    TestDone(failed);
    return 0;
}

/*
 * Links the preference store to the page's saves script: Follow makes Flush the store's commit
 * hook, and Flush asks the script for a save, or does nothing when the script is absent.
 */
#include "platform/web/store/IndexedDbSaves.h"

#include <cstdint>
#include <cstdlib>

#include <emscripten.h>

#include "platform/store/PreferenceStore.h"

namespace Web {

bool IndexedDbSaves::Available() {
    return EM_ASM_INT({ return Module.ringtowerSaves && Module.ringtowerSaves.ready ? 1 : 0; }) != 0;
}

std::string IndexedDbSaves::Problem() {
    // A wasm32 pointer, as EM_ASM_INT hands it back.
    char* text = reinterpret_cast<char*>(static_cast<std::intptr_t>(EM_ASM_INT({
        const saves = Module.ringtowerSaves;
        const why = !saves ? "the saves script is not on the page" : saves.failed;
        return why ? allocateUTF8(why) : 0;
    })));
    if (!text) return {};
    std::string problem(text);
    // allocateUTF8 takes its memory from malloc, so the text is copied and then freed here.
    std::free(text);
    return problem;
}

void IndexedDbSaves::Follow(Store::PreferenceStore& store) {
    store.SetCommitHook(&IndexedDbSaves::Flush);
}

void IndexedDbSaves::Flush() {
    EM_ASM({
        if (Module.ringtowerSaves) Module.ringtowerSaves.request();
    });
}

}  // namespace Web

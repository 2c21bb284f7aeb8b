// The readers of the game's saved records. The first byte picks the record, the rest is its text
// as the preference store hands it back. A record read from any text writes a text that reads
// back to the same record, and writes it again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/frontend/save/JsonDateTime.h"
#include "game/frontend/save/PlayerStatsSave.h"
#include "game/frontend/save/SaveData.h"
#include "game/frontend/save/ShopItemSaveData.h"

namespace {

template <class Record>
void RoundTrip(std::string_view text) {
    const Record first = Record::FromJson(text);
    const std::string written = first.ToJson();
    const Record second = Record::FromJson(written);
    if (!(second == first) || second.ToJson() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            RoundTrip<Ringtower::SaveData>(text);
            break;
        case 1:
            RoundTrip<Ringtower::PlayerStatsSave>(text);
            break;
        case 2:
            RoundTrip<Ringtower::ShopItemSaveData>(text);
            break;
        case 3: {
            RoundTrip<Ringtower::JsonDateTime>(text);
            // The instant, when the clock can hold it, writes back to the same record.
            const Ringtower::JsonDateTime stamp = Ringtower::JsonDateTime::FromJson(text);
            if (auto t = stamp.ToTime(); t && !(Ringtower::JsonDateTime::FromTime(*t) == stamp)) std::abort();
            break;
        }
    }
    return 0;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace VelmoraConnector {

// The keys a record class reads, in the order its fields are visited, each given a slot
// (fields that share a key share its slot). Built once per class, so that reading an
// object walks its members once and hands each to its slot, instead of searching the
// object for every field.
class FieldIndex {
public:
    static constexpr int kNone = -1;

    // Called once per field, in visiting order, while the index is built.
    void Add(const char* key);
    // Ends building: makes the look-up table.
    void Finish();

    std::size_t Positions() const { return positions_.size(); }
    std::size_t Slots() const { return slotKeys_.size(); }
    // The key visited at a position, as the record passed it (the same pointer each time).
    const char* KeyAt(std::size_t position) const { return positions_[position].key; }
    int SlotAt(std::size_t position) const { return positions_[position].slot; }
    std::string_view SlotKey(int slot) const { return slotKeys_[static_cast<std::size_t>(slot)]; }
    // The slot of a key, or kNone when the class reads no such key.
    int SlotOf(std::string_view key) const;

private:
    static std::uint32_t Hash(std::string_view key);

    struct Position {
        const char* key;
        int slot;
    };
    std::vector<Position> positions_;
    std::vector<std::string_view> slotKeys_;
    std::vector<std::int16_t> table_;  // open addressing: slot numbers, kNone where empty
    std::uint32_t mask_ = 0;
};

}  // namespace VelmoraConnector

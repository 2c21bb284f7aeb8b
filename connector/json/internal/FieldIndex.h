#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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

    // Keys are short: compared in place a word at a time (the last word overlapping the one
    // before), without a call into the C library.
    static bool SameKey(std::string_view a, std::string_view b) {
        const std::size_t size = a.size();
        if (size != b.size()) return false;
        const char* x = a.data();
        const char* y = b.data();
        if (size >= 8) {
            for (std::size_t at = 0; at + 8 < size; at += 8)
                if (Word<std::uint64_t>(x + at) != Word<std::uint64_t>(y + at)) return false;
            return Word<std::uint64_t>(x + size - 8) == Word<std::uint64_t>(y + size - 8);
        }
        if (size >= 4) {
            return Word<std::uint32_t>(x) == Word<std::uint32_t>(y) &&
                   Word<std::uint32_t>(x + size - 4) == Word<std::uint32_t>(y + size - 4);
        }
        for (std::size_t at = 0; at < size; ++at)
            if (x[at] != y[at]) return false;
        return true;
    }

private:
    template <class W>
    static W Word(const char* at) {
        W word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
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

#include "connector/json/internal/FieldIndex.h"

#include <stdexcept>

namespace VelmoraConnector {

void FieldIndex::Add(const char* key) {
    const std::string_view text(key);
    for (std::size_t slot = 0; slot < slotKeys_.size(); ++slot) {
        if (slotKeys_[slot] == text) {
            positions_.push_back({key, static_cast<int>(slot)});
            return;
        }
    }
    if (slotKeys_.size() >= 0x4000) throw std::length_error("a record reads too many keys");
    positions_.push_back({key, static_cast<int>(slotKeys_.size())});
    slotKeys_.push_back(text);
}

void FieldIndex::Finish() {
    std::uint32_t size = 8;
    while (size < 2 * slotKeys_.size()) size *= 2;
    mask_ = size - 1;
    table_.assign(size, static_cast<std::int16_t>(kNone));
    for (std::size_t slot = 0; slot < slotKeys_.size(); ++slot) {
        std::uint32_t at = Hash(slotKeys_[slot]) & mask_;
        while (table_[at] != kNone) at = (at + 1) & mask_;
        table_[at] = static_cast<std::int16_t>(slot);
    }
}

int FieldIndex::SlotOf(std::string_view key) const {
    if (table_.empty()) return kNone;
    for (std::uint32_t at = Hash(key) & mask_;; at = (at + 1) & mask_) {
        const int slot = table_[at];
        if (slot == kNone || SameKey(slotKeys_[static_cast<std::size_t>(slot)], key)) return slot;
    }
}

std::uint32_t FieldIndex::Hash(std::string_view key) {
    // FNV-1a: keys are short, and a table is at least half empty.
    std::uint32_t hash = 2166136261u;
    for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

}  // namespace VelmoraConnector

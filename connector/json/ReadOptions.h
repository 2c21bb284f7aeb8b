#pragma once

namespace VelmoraConnector {

// What the reader applies beyond the plain field-by-field path.
struct ReadOptions {
    // Decode a declared record class as its registered subclass (TypeTransitionConverter).
    bool typeTransitions = false;
    // Accept a single value where a list without its own converter is declared.
    bool singleOrArrayGlobal = false;

    static constexpr ReadOptions Plain() { return {}; }
};

}  // namespace VelmoraConnector

#pragma once

#include <cstdint>

namespace service {

// A small generator with a fixed sequence on every platform, so the sample library is the same
// on every run and machine.
class SampleRandom {
public:
    explicit SampleRandom(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    uint32_t Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    // A number from 0 to count - 1; 0 when count is not positive.
    int Below(int count) {
        return count > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(count)) : 0;
    }
    // A number from low to high, both included.
    int Between(int low, int high) { return low + Below(high - low + 1); }

private:
    uint32_t m_state;
};

} // namespace service

#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

// The knobs shared by the tests that kill a writer at random moments: how many kills each file
// gets (VELMORA_KILL_RUNS; the normal test run keeps its own short count) and the seed of the
// first run (VELMORA_KILL_SEED; run r uses seed + r, so one failing run replays alone with its
// seed and VELMORA_KILL_RUNS=1).
namespace reliability {

inline unsigned long EnvironmentNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return *end == '\0' && value > 0 ? value : fallback;
}

// The number of kills per file: VELMORA_KILL_RUNS when set, else shortRuns.
inline int KillRuns(int shortRuns) {
    return static_cast<int>(EnvironmentNumber("VELMORA_KILL_RUNS", unsigned(shortRuns)));
}

// The seed of the first run: VELMORA_KILL_SEED when set, else fallback.
inline uint32_t KillSeed(uint32_t fallback) {
    return static_cast<uint32_t>(EnvironmentNumber("VELMORA_KILL_SEED", fallback));
}

} // namespace reliability

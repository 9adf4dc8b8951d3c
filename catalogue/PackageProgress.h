#pragma once

#include "base/Clock.h"

#include <cstdint>
#include <optional>

namespace catalogue {

// Where the package progress control starts when a job begins, and its range.
inline constexpr int kPackageStartPosition = 8;
inline constexpr int kPackageProgressMax = 100;

// Turns the package job's progress posts into positions of the window's progress control: the
// download fills it from 8 to 60, the unpacking from 60 to 100. One object serves one job at a
// time; Start begins the next.
class PackageProgress {
public:
    // The clock must outlive the object.
    explicit PackageProgress(const base::Clock& clock = base::CurrentClock());

    // A job begins; packageSize is the catalogue's size of its package in bytes. Returns the
    // start position, 8. The unpacking throttle starts afresh.
    int Start(std::int64_t packageSize);

    // The download has bytes of the package: max(8, bytes * 60 / size), or none when the size is
    // not positive.
    std::optional<int> OnDownload(std::int64_t bytes) const;

    // The unpacking reached percent: min(100, percent * 0.4 + 60), or none when less than 400 ms
    // passed since the last accepted one, or when the position falls outside the control's range.
    std::optional<int> OnUnpack(std::int64_t percent);

private:
    const base::Clock& m_clock;
    std::int64_t m_size = 0;
    std::optional<std::uint64_t> m_lastUnpackMs;
};

} // namespace catalogue

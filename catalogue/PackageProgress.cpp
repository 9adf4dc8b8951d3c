#include "catalogue/PackageProgress.h"

#include <algorithm>

namespace catalogue {
namespace {

constexpr std::int64_t kDownloadShare = 60;
constexpr std::uint64_t kUnpackIntervalMs = 400;

} // namespace

PackageProgress::PackageProgress(const base::Clock& clock) : m_clock(clock) {}

int PackageProgress::Start(std::int64_t packageSize) {
    m_size = packageSize;
    m_lastUnpackMs.reset();
    return kPackageStartPosition;
}

std::optional<int> PackageProgress::OnDownload(std::int64_t bytes) const {
    if (m_size <= 0)
        return std::nullopt;
    // Divided in floating point so that a large package cannot overflow the product.
    const double share = static_cast<double>(bytes) * kDownloadShare / static_cast<double>(m_size);
    const auto position = static_cast<std::int64_t>(std::min(share, double{kPackageProgressMax}));
    return static_cast<int>(std::max<std::int64_t>(kPackageStartPosition, position));
}

std::optional<int> PackageProgress::OnUnpack(std::int64_t percent) {
    const std::uint64_t now = m_clock.NowMs();
    if (m_lastUnpackMs && now - *m_lastUnpackMs < kUnpackIntervalMs)
        return std::nullopt;
    m_lastUnpackMs = now;
    const auto position = std::min<std::int64_t>(
        kPackageProgressMax, static_cast<std::int64_t>(static_cast<double>(percent) * 0.4 + 60));
    if (position < 0)
        return std::nullopt;
    return static_cast<int>(position);
}

} // namespace catalogue

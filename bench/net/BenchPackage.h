#pragma once

#include <filesystem>

namespace bench {

// Makes (once) a package of about 200 MB holding 5,000 drawing-sized files (mostly
// incompressible) under folder; returns the archive's path. Later calls reuse the archive.
std::filesystem::path EnsureBenchPackage(const std::filesystem::path& folder);

} // namespace bench

#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/Image.h"
#include "preview/Picture.h"

// Reads the cell of one drawing at a scale factor: its preview picture composed into a framed
// thumbnail cell, nothing when it has no readable preview. The thumbnail list calls it on its
// worker threads, two at once, so it must touch no window and share nothing unguarded.
using ThumbnailReader =
    std::function<std::optional<preview::Picture>(const std::filesystem::path&, float)>;

// The drawings' own preview pictures, read and composed at the list's cell size.
ThumbnailReader DrawingThumbnailReader();

// True when path names a regular file (a symbolic link to one counts): the only kind the list
// reads or reports as present. False for an empty path, a folder, a pipe or a device.
bool IsReadableFile(const std::filesystem::path& path);

// The cell of path as an image, for a worker: a null image when path is not a regular file (a
// pipe or device named like a drawing is never opened) or reader finds no preview. Uses only
// pictures and images, which are safe off the window's thread.
platform::Image ReadCellImage(const ThumbnailReader& reader, const std::filesystem::path& path,
                              float scaleFactor);

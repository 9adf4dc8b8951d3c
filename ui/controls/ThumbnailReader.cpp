#include "ui/controls/ThumbnailReader.h"

#include <system_error>

#include "platform/PictureImage.h"
#include "preview/DwgPreview.h"

ThumbnailReader DrawingThumbnailReader() {
    return [](const std::filesystem::path& path, float scaleFactor) {
        return preview::ReadDwgThumbnail(path, 0, 0, scaleFactor);
    };
}

bool IsReadableFile(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

platform::Image ReadCellImage(const ThumbnailReader& reader, const std::filesystem::path& path,
                              float scaleFactor) {
    if (!IsReadableFile(path))
        return {};
    std::optional<preview::Picture> cell = reader(path, scaleFactor);
    return cell ? platform::ImageFromPicture(*cell) : platform::Image();
}

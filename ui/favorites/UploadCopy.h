#pragma once

#include <filesystem>
#include <string_view>

// A block's drawing copied under the file name it is collected as, in the process's private
// temporary folder, for the upload that sends a file under its own name. The copy goes when the
// object goes. Plain code: no window is involved.
class UploadCopy {
public:
    // Copies drawing to base::ProcessTempFolder() / fileName, replacing a copy of that name. No
    // copy (Path() empty) when fileName is not a safe name (base::IsSafeName), the drawing is not
    // a readable regular file, there is no private folder, or the copy cannot be written whole;
    // nothing is then left behind.
    UploadCopy(const std::filesystem::path& drawing, std::u16string_view fileName);
    // Removes the copy; a link put in its place is removed itself, never followed.
    ~UploadCopy();
    UploadCopy(const UploadCopy&) = delete;
    UploadCopy& operator=(const UploadCopy&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

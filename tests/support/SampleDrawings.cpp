#include "tests/support/SampleDrawings.h"

#include <fstream>
#include <string>
#include <system_error>

#include "tests/preview/SyntheticDwg.h"
#include "tools/service/SampleLibrary.h"

namespace testsupport {

namespace {

bool WriteBytes(const std::filesystem::path& file, const char* bytes, std::size_t size) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes, std::streamsize(size));
    return !error && bool(out);
}

} // namespace

bool WriteSampleDrawing(const std::filesystem::path& file, int serial) {
    const std::string bytes = service::SampleDrawing(serial);
    return WriteBytes(file, bytes.data(), bytes.size());
}

bool WriteDrawingWithoutPreview(const std::filesystem::path& file) {
    const preview::testing::Bytes bytes = preview::testing::MakeDwg("AC1015", {});
    return WriteBytes(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace testsupport

#include "fuzz/preview/DwgPreviewFuzzBody.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace preview {
namespace {

// Replays every input of the preview fuzz corpus (crash regressions included) through the fuzz
// body.
TEST(FuzzCorpus, EveryInputRunsClean) {
    const std::filesystem::path corpus =
        std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz" / "preview" / "corpus";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        SCOPED_TRACE(entry.path().filename().string());
        FuzzDwgPreview(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

} // namespace
} // namespace preview

#include "fuzz/CorpusReplay.h"
#include "fuzz/preview/DwgPreviewFuzzBody.h"

#include <gtest/gtest.h>

namespace preview {
namespace {

// Replays every input of the preview fuzz corpus (crash regressions included) through the fuzz
// body.
TEST(FuzzCorpus, EveryInputRunsClean) {
    fuzzsupport::ReplayCorpus(std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz/preview/corpus",
                              FuzzDwgPreview);
}

} // namespace
} // namespace preview

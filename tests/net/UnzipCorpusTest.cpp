#include "fuzz/CorpusReplay.h"
#include "fuzz/net/UnzipFuzzBody.h"

#include <gtest/gtest.h>

namespace {

// Replays the archive fuzz corpus: whole, hostile and cut-short archives unpack without writing
// anything outside the destination folder.
TEST(UnzipCorpus, EveryInputRunsClean) {
    fuzzsupport::ReplayCorpus(std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz/net/corpus",
                              net::FuzzUnzip);
}

} // namespace

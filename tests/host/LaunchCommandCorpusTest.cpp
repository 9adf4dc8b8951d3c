#include "fuzz/CorpusReplay.h"
#include "fuzz/host/LaunchCommandFuzzBody.h"

#include <gtest/gtest.h>

namespace {

// Replays the launch command fuzz corpus: every line reads the same twice, is taken for one token
// at most, and a search never comes with a start category or insert mode.
TEST(LaunchCommandCorpus, EveryInputRunsClean) {
    fuzzsupport::ReplayCorpus(std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz/host/corpus",
                              host::FuzzLaunchCommand);
}

} // namespace

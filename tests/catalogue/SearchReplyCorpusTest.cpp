#include "fuzz/CorpusReplay.h"
#include "fuzz/catalogue/SearchReplyFuzzBody.h"

#include <gtest/gtest.h>

namespace catalogue {
namespace {

// Replays every input of the search reply fuzz corpus through the fuzz body: no name that could
// leave the search cache comes through, whatever the reply holds.
TEST(SearchReplyCorpus, EveryInputRunsClean) {
    fuzzsupport::ReplayCorpus(std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz/catalogue/corpus",
                              FuzzSearchReply);
}

} // namespace
} // namespace catalogue

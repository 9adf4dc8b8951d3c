#include "fuzz/CorpusReplay.h"
#include "fuzz/catalogue/CatalogueReplyFuzzBody.h"

#include <gtest/gtest.h>

namespace {

// Replays the catalogue fuzz corpus, as a stored file and as a reply: no gallery whose name could
// leave the data folder comes through, and a stored reply loads back as the catalogue it gave.
TEST(CatalogueReplyCorpus, EveryInputRunsClean) {
    fuzzsupport::ReplayCorpus(std::filesystem::path(VELMORA_SOURCE_DIR) /
                                  "fuzz/catalogue/catalogue-corpus",
                              catalogue::FuzzCatalogueReply);
}

} // namespace

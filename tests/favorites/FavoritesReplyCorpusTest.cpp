#include "fuzz/CorpusReplay.h"
#include "fuzz/favorites/FavoritesReplyFuzzBody.h"

#include <gtest/gtest.h>

namespace {

// Replays the favorites reply corpus as folder and block lists applied to a private mirror:
// nothing outside the mirror is touched, whatever names the replies carry.
TEST(FavoritesReplyCorpus, EveryInputRunsClean) {
    fuzzsupport::ReplayCorpus(std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz/favorites/corpus",
                              favorites::FuzzFavoritesReply);
}

} // namespace

#include "fuzz/catalogue/SearchReplyFuzzBody.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace catalogue {
namespace {

// Replays every input of the search reply fuzz corpus through the fuzz body: no name that could
// leave the search cache comes through, whatever the reply holds.
TEST(SearchReplyCorpus, EveryInputRunsClean) {
    const std::filesystem::path corpus =
        std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz" / "catalogue" / "corpus";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        SCOPED_TRACE(entry.path().filename().string());
        FuzzSearchReply(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

} // namespace
} // namespace catalogue

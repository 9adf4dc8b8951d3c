#include "fuzz/CorpusReplay.h"
#include "fuzz/xml/XmlDocFuzzBody.h"

#include <gtest/gtest.h>

namespace xml {
namespace {

// Replays every input of the fuzz corpus (crash regressions included) through the fuzz body.
TEST(FuzzCorpus, EveryInputRunsClean) {
    fuzzsupport::ReplayCorpus(std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz/xml/corpus",
                              FuzzXmlDocument);
}

} // namespace
} // namespace xml

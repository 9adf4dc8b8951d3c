#include "fuzz/CorpusReplay.h"
#include "fuzz/service/CollectionIntakeFuzzBody.h"

#include <gtest/gtest.h>

namespace {

// Replays the intake fuzz corpus: the client's archives, hostile names, two top folders, cut and
// corrupt archives are read and stored without an unsafe name or a file outside the store.
TEST(CollectionIntakeCorpus, EveryInputRunsClean) {
    fuzzsupport::ReplayCorpus(std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz/service/corpus",
                              service::FuzzCollectionIntake);
}

} // namespace

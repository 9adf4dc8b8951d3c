#include "catalogue/LeftoverSweep.h"

#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

namespace catalogue {
namespace {

using net::test::TempFolder;
using net::test::WriteFile;

struct Place {
    const char* path; // below the scratch folder
    bool swept = false;
};

// The folders the program writes lose their writers' leftovers; a gallery's files are a package's
// and stay, and so do another program's temporary files in the shared settings folder.
const Place kPlaces[] = {
    {.path = "data/.Show.xml.0123456789abcdef", .swept = true},
    {.path = "data/.G.zip.89abcdef01234567", .swept = true},
    {.path = "data/ad/.ad.xml.0123456789abcdef", .swept = true},
    {.path = "data/ad/.key.png.0123456789abcdef", .swept = true},
    {.path = "data/search/.ver.ini.0123456789abcdef", .swept = true},
    {.path = "data/search/G/C/.x.dwg.0123456789abcdef", .swept = true},
    {.path = "config/Ostrevan/.quorvantel.ini.0123456789abcdef", .swept = true},
    {.path = "config/Ostrevan/.other.ini.0123456789abcdef"},
    {.path = "data/G/Sub/.x.dwg.0123456789abcdef"},
    {.path = "data/G/.x.dwg.0123456789abcdef"},
    {.path = "data/Show.xml"},
    {.path = "data/search/G/C/x.dwg"},
};

TEST(LeftoverSweepTest, SweepsTheFoldersTheProgramWrites) {
    TempFolder temp;
    for (const Place& place : kPlaces)
        WriteFile(temp / place.path, "x");
    SweepLeftoverTemporaries(temp / "data", temp / "config" / "Ostrevan" / "quorvantel.ini");
    for (const Place& place : kPlaces)
        EXPECT_EQ(std::filesystem::exists(temp / place.path), !place.swept) << place.path;
}

TEST(LeftoverSweepTest, MissingFoldersAreNoError) {
    TempFolder temp;
    SweepLeftoverTemporaries(temp / "none", temp / "none" / "quorvantel.ini");
    EXPECT_FALSE(std::filesystem::exists(temp / "none"));
}

} // namespace
} // namespace catalogue

#include "favorites/Migration.h"

#include "base/MemorySettings.h"
#include "base/TextConvert.h"
#include "favorites/FavoritesService.h"
#include "favorites/OldCollection.h"
#include "net/WebClient.h"
#include "tests/net/TempFolder.h"
#include "tools/service/ReferenceService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace favorites {
namespace {

namespace fs = std::filesystem;
using net::test::TempFolder;
using net::test::WriteFile;

constexpr int kUser = 1024;
constexpr char kToken[] = "token-1024";

// An old collection on disk and the reference service in this process with the user known.
class MigrationTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(m_service.Start(), 0);
        m_service.Favorites().AddUser(std::to_string(kUser), kToken);
        // "门窗" holds two drawings; "家具/椅子" one, which goes to "椅子".
        WriteFile(Collection() / "门窗" / "a.dwg", "A");
        WriteFile(Collection() / "门窗" / "b.DWG", "B");
        WriteFile(Collection() / "家具" / "椅子" / "c.dwg", "C");
    }
    fs::path Collection() const { return OldCollectionFolder(m_data.Path()); }
    // Folder name → its drawings' names, as the service holds them.
    std::map<std::string, std::vector<std::string>> ServiceFolders() {
        std::map<std::string, std::vector<std::string>> folders;
        // The list is held here: a loop over the dereferenced call would outlive its result.
        const std::vector<service::FavoriteFolder> listed =
            m_service.Favorites().Folders(kToken).value_or(std::vector<service::FavoriteFolder>{});
        for (const service::FavoriteFolder& folder : listed) {
            auto& names = folders[folder.name];
            for (const service::FavoriteBlock& block : folder.blocks)
                names.push_back(block.fileName);
            std::sort(names.begin(), names.end());
        }
        return folders;
    }
    MigrationOutcome Migrate(int* waits = nullptr) {
        FavoritesService calls(m_client, base::Utf8ToUtf16(m_service.BaseUrl()),
                               base::Utf8ToUtf16(kToken));
        return MigrateOldCollection(calls, m_data.Path(), kUser, [waits](auto) {
            if (waits)
                ++*waits;
        });
    }
    void ExpectCollectionWhole() {
        EXPECT_TRUE(fs::is_regular_file(Collection() / "门窗" / "a.dwg"));
        EXPECT_TRUE(fs::is_regular_file(Collection() / "家具" / "椅子" / "c.dwg"));
    }

    TempFolder m_data;
    service::ReferenceService m_service{m_data.Path() / "service"};
    base::MemorySettings m_settings;
    net::WebClient m_client{m_settings};
};

TEST_F(MigrationTest, TheCollectionReachesTheServiceAndStaysOnDisk) {
    EXPECT_EQ(Migrate(), MigrationOutcome::Succeeded);
    const auto folders = ServiceFolders();
    EXPECT_EQ(folders.at("门窗"), (std::vector<std::string>{"a.dwg", "b.DWG"}));
    EXPECT_EQ(folders.at("椅子"), std::vector<std::string>{"c.dwg"});
    ExpectCollectionWhole();
}

// An intake that stays busy is polled 120 times and then counts as failed.
TEST_F(MigrationTest, AnIntakeBusyForEverFailsAfter120Polls) {
    m_service.Favorites().SetIntake({.busyMs = 24 * 3600 * 1000, .settledWord = "0"});
    int waits = 0;
    EXPECT_EQ(Migrate(&waits), MigrationOutcome::Failed);
    EXPECT_EQ(waits, 120);
    ExpectCollectionWhole();
}

// One by one: the drawings go into the service's folders of the same names; a drawing whose
// folder the service does not have ends it as failed.
TEST_F(MigrationTest, OneByOneNeedsAFolderIdForEveryDrawing) {
    FavoritesService calls(m_client, base::Utf8ToUtf16(m_service.BaseUrl()),
                           base::Utf8ToUtf16(kToken));
    ASSERT_TRUE(calls.SyncFolders({u"门窗"}));
    EXPECT_EQ(UploadOneByOne(calls, Collection()), MigrationOutcome::Failed); // no "椅子"
    ASSERT_TRUE(calls.SyncFolders({u"门窗", u"椅子"}));
    EXPECT_EQ(UploadOneByOne(calls, Collection()), MigrationOutcome::Succeeded);
    EXPECT_EQ(ServiceFolders().at("椅子"), std::vector<std::string>{"c.dwg"});
}

} // namespace
} // namespace favorites

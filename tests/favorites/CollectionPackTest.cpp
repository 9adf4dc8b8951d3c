#include "favorites/CollectionPack.h"

#include "favorites/OldCollection.h"
#include "tests/net/TempFolder.h"
#include "tools/service/CollectionArchive.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <map>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace favorites {
namespace {

namespace fs = std::filesystem;
using net::test::TempFolder;
using net::test::WriteFile;

// Folder name → file name → bytes, as the service took the archive in.
using Content = std::map<std::string, std::map<std::string, std::string>>;

Content ContentOf(const service::UploadedCollection& uploaded) {
    Content content;
    for (const service::IncomingFolder& folder : uploaded.folders) {
        auto& files = content[folder.name];
        for (const service::IncomingDrawing& drawing : folder.drawings)
            files[drawing.fileName] = drawing.bytes;
    }
    return content;
}

class CollectionPackTest : public testing::Test {
protected:
    fs::path Data() const { return m_temp.Path(); }
    fs::path Old() const { return OldCollectionFolder(Data()); }
    // The data folder's entries other than the old collection.
    std::vector<fs::path> Others() const {
        std::vector<fs::path> others;
        for (const auto& entry : fs::directory_iterator(Data()))
            if (entry.path() != Old())
                others.push_back(entry.path().filename());
        return others;
    }
    TempFolder m_temp;
};

// Read back as the service reads it: user 1024's top folder, each drawing in the folder that
// holds it, the empty folder kept, links, pipes and other files left out.
TEST_F(CollectionPackTest, ServiceReadsTheFoldersAndDrawings) {
    WriteFile(Old() / "门窗" / "窗.dwg", "window");
    WriteFile(Old() / "门窗" / "inner" / "deep.DWG", "deep");
    WriteFile(Old() / "top.dwg", "top");
    WriteFile(Old() / "门窗" / "notes.txt", "notes");
    fs::create_directories(Old() / "empty");
    WriteFile(Data() / "secret.dwg", "secret");
    fs::create_symlink(Data() / "secret.dwg", Old() / "门窗" / "link.dwg");
    fs::create_directory_symlink(Data(), Old() / "linked");
    ASSERT_EQ(::mkfifo((Old() / "pipe.dwg").c_str(), 0600), 0);
    fs::create_directories(Data() / "1024");

    const std::optional<fs::path> archive = PackOldCollection(Old(), u"1024", Data());
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->parent_path(), Data());
    EXPECT_NE(archive->filename(), "1024.zip") << "built at a private path";
    EXPECT_TRUE(fs::is_empty(Data() / "1024")) << "the gallery folder named like the user";

    const std::optional<service::UploadedCollection> read =
        service::ReadCollectionArchive(*archive);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->userId, "1024");
    const Content want = {
        {"empty", {}},
        {"inner", {{"deep.DWG", "deep"}}},
        {"我的收藏", {{"top.dwg", "top"}}},
        {"门窗", {{"窗.dwg", "window"}}},
    };
    EXPECT_EQ(ContentOf(*read), want);
}

// Drops every capability of the calling process, so that even the superuser meets the file
// permissions as the user does.
bool DropCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    return ::syscall(SYS_capset, &header, data) == 0;
}

// A drawing that cannot be read fails the archive: nothing is left that could be uploaded. The
// packing runs in a child without capabilities, which answers through its exit status.
TEST_F(CollectionPackTest, UnreadableDrawingFailsWithoutArchive) {
    WriteFile(Old() / "A" / "a.dwg", "a");
    WriteFile(Old() / "A" / "b.dwg", "b");
    fs::permissions(Old() / "A" / "b.dwg", fs::perms::none);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool failed = DropCapabilities() && !PackOldCollection(Old(), u"7", Data());
        ::_exit(failed && Others().empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(Others().empty());
}

TEST_F(CollectionPackTest, RefusesWhatCannotBePacked) {
    struct Case {
        const char* name;
        std::u16string userId;
        bool collection;
    };
    const Case cases[] = {
        {"no collection folder", u"7", false},
        {"empty user id", u"", true},
        {"user id leaving the data folder", u"../7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Old());
        if (c.collection)
            WriteFile(Old() / "A" / "a.dwg", "a");
        EXPECT_FALSE(PackOldCollection(Old(), c.userId, Data()));
        EXPECT_TRUE(Others().empty());
    }
}

} // namespace
} // namespace favorites

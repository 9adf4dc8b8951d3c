#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "base/IniSettings.h"
#include "tests/support/TestFolders.h"

using namespace base;

namespace {

TEST(Settings, DefaultsHoldUntilAValueIsStored) {
    IniSettings store(testsupport::FreshFolder("settings") / "Ostrevan" / "quorvantel.ini");
    EXPECT_EQ(store.GetString("Rate", u"-1"), u"-1");
    EXPECT_EQ(store.GetString("docDir", u""), u"");
    EXPECT_EQ(store.GetInt("RequestNetwork", -1), -1);
    EXPECT_EQ(store.GetInt("FNetUseInet", -2), -2);
    EXPECT_FALSE(std::filesystem::exists(store.File())) << "reading creates nothing";

    ASSERT_TRUE(store.SetInt("FNetUseInet", 1)); // creates the folder and the file
    ASSERT_TRUE(store.SetString("docDir", u"/home/用户/文档"));
    ASSERT_TRUE(store.SetInt("RequestNetwork", -1));
    EXPECT_EQ(store.GetInt("FNetUseInet", -2), 1);
    EXPECT_EQ(store.GetInt("fnetuseinet", -2), 1);
    EXPECT_EQ(store.GetString("docDir", u""), u"/home/用户/文档");
    EXPECT_EQ(store.GetInt("RequestNetwork", 5), -1);
    EXPECT_EQ(store.GetString("FNetUseInet", u""), u"1");
    // Another store of the same file sees the values: they are on disk, in section "options".
    IniSettings again(store.File());
    EXPECT_EQ(again.GetInt("FNetUseInet", -2), 1);
}

TEST(Settings, TheDefaultFileLiesUnderTheConfigFolder) {
    std::filesystem::path config = testsupport::FreshFolder("config");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    std::filesystem::path expected = config / "Ostrevan" / "base_tests.ini";
    EXPECT_EQ(DefaultSettingsFile(), expected);
    EXPECT_EQ(AppSettings().File(), expected);
}

TEST(Settings, WorkersReadWhileTheGuiThreadWrites) {
    IniSettings store(testsupport::FreshFolder("settings") / "s.ini");
    ASSERT_TRUE(store.SetInt("FNetUseInet", 0));
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!stop) {
            int value = store.GetInt("FNetUseInet", -2);
            if (value < 0 || value > 2)
                ++bad; // a torn or missing file would give the default
        }
    });
    for (int i = 0; i < 60; ++i)
        store.SetInt("FNetUseInet", i % 3);
    stop = true;
    reader.join();
    EXPECT_EQ(bad, 0);
}

} // namespace

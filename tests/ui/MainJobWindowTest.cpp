#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/TextConvert.h"
#include "catalogue/InstalledVersions.h"
#include "catalogue/LibraryNode.h"
#include "platform/Messages.h"
#include "tests/ui/ScriptedMainWindow.h"
#include "tests/ui/ServiceWindowTest.h"
#include "tools/service/ReferenceService.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/MainIds.h"

namespace {

using Step = ScriptedMainWindow::Step;

// The gallery under test: one of the reference service's sample library.
constexpr char16_t kGallery[] = u"景观小品";
constexpr int kGalleryRow = 2;
// A package download may take a while on a busy machine.
constexpr unsigned kJobLimitMs = 60000;

std::filesystem::path GalleryFolder() {
    return base::DataFolder() / base::Utf16ToUtf8(kGallery);
}

void Command(ScriptedMainWindow& w, unsigned id) {
    w.Post(platform::kMsgCommand, platform::MakeCommandParam(id, 0));
}

bool GalleryRowShown(ScriptedMainWindow& w) {
    return w.IsLoaded() && w.HasCatalogue() && w.View().SelectedRow() == kGalleryRow &&
           !w.View().SwitchPending();
}

// The main window against the reference service in this process, with one shown gallery.
class MainJobWindowTest : public ServiceWindowTest {
protected:
    void SetUp() override {
        ServiceWindowTest::SetUp();
        WriteText(Data() / "Show.xml",
                  "<root><item>" + base::Utf16ToUtf8(kGallery) + "</item></root>");
    }

    // Steps that open the gallery's row once the catalogue is in.
    static std::vector<Step> OpenGalleryRow() {
        return {{"catalogue and view ready",
                 [](ScriptedMainWindow& w) { return w.IsLoaded() && w.HasCatalogue(); },
                 [](ScriptedMainWindow& w) {
                     w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, kGalleryRow);
                 }},
                {"gallery row shown", GalleryRowShown, nullptr}};
    }
};

TEST_F(MainJobWindowTest, DownloadingAGalleryInstallsItShowsItsBlocksAndRecordsItsVersion) {
    bool offered = false;
    size_t subCategories = 0;
    int blocks = 0;
    bool resultCleared = false;
    std::vector<Step> steps = OpenGalleryRow();
    steps.push_back({"download offered", nullptr,
                     [&](ScriptedMainWindow& w) {
                         offered = w.Package().DownloadOfferShown();
                         Command(w, ui::ids::kDownloadGallery);
                     }});
    steps.push_back(
        {"finished",
         [](ScriptedMainWindow& w) { return w.Package().JobResult() == PackagePane::kFinished; },
         [&](ScriptedMainWindow& w) {
             subCategories = w.Gallery().SubCategoryCount();
             blocks = w.Gallery().ItemCount();
         }});
    // The result shows for 3 s, then the status line is free again.
    steps.push_back(
        {"result cleared",
         [](ScriptedMainWindow& w) { return w.Package().JobResult() == PackagePane::kNone; },
         [&](ScriptedMainWindow& w) { resultCleared = !w.Package().InProgress(); }});
    ScriptedMainWindow window(steps, kJobLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_TRUE(offered);
    EXPECT_GT(subCategories, 0u);
    EXPECT_GT(blocks, 0);
    EXPECT_TRUE(resultCleared);
    EXPECT_GT(catalogue::InstalledVersion(Data(), kGallery), 0);
    EXPECT_FALSE(std::filesystem::exists(Data() / (base::Utf16ToUtf8(kGallery) + "_tempDel")));
}

TEST_F(MainJobWindowTest, ADroppedDownloadFailsAndLeavesThePreviousGallery) {
    // An installed gallery of an older version, then an update whose download breaks off.
    WriteText(GalleryFolder() / "旧/old.dwg", "old");
    catalogue::RecordInstalledVersion(Data(), kGallery, u"0");
    m_service.AddFault({"/package/", "", "", service::FaultKind::DropMidBody, 0, -1});
    bool updateOffered = false;
    std::vector<Step> steps = OpenGalleryRow();
    steps.push_back({"update offered",
                     [](ScriptedMainWindow& w) { return w.Package().UpdateAvailable(); },
                     [&](ScriptedMainWindow& w) {
                         updateOffered = true;
                         Command(w, ui::ids::kUpdateGallery);
                     }});
    steps.push_back(
        {"failed",
         [](ScriptedMainWindow& w) { return w.Package().JobResult() == PackagePane::kFailed; },
         nullptr});
    ScriptedMainWindow window(steps, kJobLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_TRUE(updateOffered);
    EXPECT_TRUE(std::filesystem::exists(GalleryFolder() / "旧/old.dwg"));
    EXPECT_EQ(catalogue::InstalledVersion(Data(), kGallery), 0);
}

TEST_F(MainJobWindowTest, AnInstalledCurrentGalleryOffersNoUpdate) {
    WriteText(GalleryFolder() / "新/new.dwg", "new");
    catalogue::RecordInstalledVersion(Data(), kGallery, u"999");
    bool updateOffered = true;
    std::vector<Step> steps = OpenGalleryRow();
    steps.push_back({"indicator settled", nullptr, nullptr});
    steps.push_back({"look", nullptr, [&](ScriptedMainWindow& w) {
                         updateOffered = w.Package().UpdateAvailable();
                     }});
    ScriptedMainWindow window(steps, kJobLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_FALSE(updateOffered);
}

TEST_F(MainJobWindowTest, WithoutAHostWindowADoubleClickInsertsNothingAndRecordsNothing) {
    WriteText(GalleryFolder() / "新/new.dwg", "new");
    catalogue::RecordInstalledVersion(Data(), kGallery, u"999");
    size_t recent = 1;
    std::vector<Step> steps = OpenGalleryRow();
    steps.push_back(
        {"activate", nullptr,
         [](ScriptedMainWindow& w) { w.Post(ui::kMsgViewEvent, ui::kViewActivate, 0); }});
    steps.push_back(
        {"look", nullptr, [&](ScriptedMainWindow& w) { recent = w.LibraryRoot()->files.size(); }});
    ScriptedMainWindow window(steps, kJobLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_EQ(recent, 0u);
}

} // namespace

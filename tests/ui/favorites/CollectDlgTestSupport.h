#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/IniSettings.h"
#include "base/MemorySettings.h"
#include "base/ProcessTempFolder.h"
#include "base/TextConvert.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "tests/support/SampleDrawings.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "tools/service/FaultRule.h"
#include "tools/service/ReferenceService.h"
#include "ui/controls/CPopTipDlg.h"
#include "ui/controls/SharedResources.h"
#include "ui/favorites/CollectDlgBase.h"

// The collect and move dialogs under test against the reference service in this process.
namespace collecttest {

inline constexpr char kToken[] = "token-1024";

inline void Click(platform::Window* button) {
    ASSERT_NE(button, nullptr);
    platform::PostMessage(button->Handle(), platform::kMsgLButtonDown, 0, controlstest::At(5, 5));
    platform::PostMessage(button->Handle(), platform::kMsgLButtonUp, 0, controlstest::At(5, 5));
}

// Every request to a path fails with status 500.
inline service::FaultRule FailingRequests(std::string pathPrefix) {
    service::FaultRule rule;
    rule.pathPrefix = std::move(pathPrefix);
    rule.kind = service::FaultKind::Status500;
    return rule;
}

// What a pop-up showed: the text the dialog asked for and the window's own title and labels.
struct Asked {
    PopTipText text;
    std::u16string title;
    std::u16string firstLabel;
    bool secondShown = false;
};

// A dialog that runs script once its loop runs, and answers its pop-ups by clicking their
// buttons: answers lists the buttons (1 the first, 2 the second) in order, the first button once
// it is used up.
template <class Dlg> class Scripted : public Dlg {
public:
    using Dlg::Dlg;
    std::function<void(Scripted&)> script;
    std::deque<int> answers;
    std::vector<Asked> asked;
    bool scriptRan = false;

    platform::LResult WindowProc(std::uint32_t msg, platform::WParam wparam,
                                 platform::LParam lparam) override {
        if (msg == kRunScript) {
            scriptRan = true;
            if (script)
                script(*this);
            return 0;
        }
        if (msg == kAnswerTip) {
            AnswerTip();
            return 0;
        }
        return Dlg::WindowProc(msg, wparam, lparam);
    }

    // Queues msg for the dialog behind what was posted so far.
    void Post(std::uint32_t msg, platform::WParam wparam = 0, platform::LParam lparam = 0) {
        platform::PostMessage(this->Handle(), msg, wparam, lparam);
    }
    // Runs the script again behind what was posted so far.
    void RunScriptLater() { Post(kRunScript); }
    void ClickButton(unsigned id) { Click(this->ChildById(id)); }
    std::u16string NameField() const { return this->ChildById(Dlg::kNameField)->WindowText(); }

protected:
    bool OnInitDialog() override {
        const bool ready = Dlg::OnInitDialog();
        if (ready)
            Post(kRunScript);
        return ready;
    }
    // The click is posted to the dialog now and runs inside the pop-up's own loop, once the
    // pop-up has its buttons.
    int RunPopTip(CPopTipDlg& tip, const PopTipText& text) override {
        m_tip = &tip;
        asked.push_back({text, {}, {}, false});
        Post(kAnswerTip);
        const int result = Dlg::RunPopTip(tip, text);
        m_tip = nullptr;
        return result;
    }

private:
    static constexpr std::uint32_t kRunScript = platform::kMsgUser + 901;
    static constexpr std::uint32_t kAnswerTip = platform::kMsgUser + 902;

    void AnswerTip() {
        if (!m_tip)
            return;
        Asked& last = asked.back();
        last.title = m_tip->WindowText();
        last.firstLabel = m_tip->ChildById(CPopTipDlg::kFirstButton)->WindowText();
        last.secondShown = m_tip->ChildById(CPopTipDlg::kSecondButton)->IsVisible();
        int answer = 1;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        Click(m_tip->ChildById(answer == 1 ? CPopTipDlg::kFirstButton : CPopTipDlg::kSecondButton));
    }

    CPopTipDlg* m_tip = nullptr;
};

// The service with the user 1024 and a drawing to collect, at Rate 1.
class ServiceFixture : public testing::Test {
protected:
    void SetUp() override {
        base::AppSettings().SetString("Rate", u"1");
        ui::ComputeScale(1024, 768);
        ASSERT_GT(m_service.Start(), 0);
        m_service.Favorites().AddUser("1024", kToken);
        m_folder = testsupport::FreshFolder("collect-dialogs");
    }
    void TearDown() override { base::AppSettings().SetString("Rate", u"-1"); }

    FavoritesAccess Access() {
        return {m_settings, base::Utf8ToUtf16(m_service.BaseUrl()), base::Utf8ToUtf16(kToken)};
    }
    // A folder on the service; its id.
    std::string AddFolder(const std::string& name) {
        std::string id;
        EXPECT_EQ(m_service.Favorites().AddFolder(kToken, name, &id), service::FolderChange::Done);
        return id;
    }
    // The file names of the folder's blocks on the service.
    std::vector<std::string> BlocksIn(const std::string& folderId) {
        std::vector<std::string> names;
        if (auto folder = m_service.Favorites().Folder(kToken, folderId))
            for (const service::FavoriteBlock& block : folder->blocks)
                names.push_back(block.fileName);
        return names;
    }
    // The queries of the requests to a path, in order.
    std::vector<std::string> QueriesTo(const std::string& path) const {
        std::vector<std::string> queries;
        for (const service::RecordedRequest& request : m_service.Requests())
            if (request.path == path)
                queries.push_back(request.query);
        return queries;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The files in the process's private temporary folder.
    static int TemporaryCopies() {
        int count = 0;
        for (auto it = std::filesystem::directory_iterator(base::ProcessTempFolder());
             it != std::filesystem::directory_iterator(); ++it)
            ++count;
        return count;
    }

    service::ReferenceService m_service;
    base::MemorySettings m_settings;
    std::filesystem::path m_folder;
};

} // namespace collecttest

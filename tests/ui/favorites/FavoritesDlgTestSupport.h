#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>

#include "base/IniSettings.h"
#include "base/TextConvert.h"
#include "platform/EditBox.h"
#include "platform/Window.h"
#include "platform/WindowWidget.h"
#include "tests/ui/ServiceWindowTest.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "tools/service/SampleLibrary.h"
#include "ui/controls/SharedResources.h"
#include "ui/favorites/FavoritesAccess.h"

namespace favoritestest {

inline constexpr const char* kUser = "1024";
inline constexpr const char* kToken = "token";

// A dialog that runs script once it is laid out and its modal loop runs; script may end it or
// leave the ending to what it posted. A message posted with Probe() before a step that waits
// runs probe inside that wait.
template <class Dialog> class Scripted : public Dialog {
public:
    using Dialog::Dialog;
    std::function<void(Scripted&)> script;
    std::function<void(Scripted&)> probe;

    platform::LResult WindowProc(std::uint32_t msg, platform::WParam wparam,
                                 platform::LParam lparam) override {
        if (msg == kRunScript || msg == kRunProbe) {
            auto& run = msg == kRunScript ? script : probe;
            if (run)
                run(*this);
            return 0;
        }
        return Dialog::WindowProc(msg, wparam, lparam);
    }
    void Probe() { platform::PostMessage(this->Handle(), kRunProbe, 0, 0); }

protected:
    bool OnInitDialog() override {
        const bool ready = Dialog::OnInitDialog();
        platform::PostMessage(this->Handle(), kRunScript, 0, 0);
        return ready;
    }

private:
    static constexpr std::uint32_t kRunScript = platform::kMsgUser + 901;
    static constexpr std::uint32_t kRunProbe = platform::kMsgUser + 902;
};

// A fault of kind on every request to paths starting with path.
inline service::FaultRule Fault(const std::string& path, service::FaultKind kind, int delayMs = 0) {
    service::FaultRule rule;
    rule.pathPrefix = path;
    rule.kind = kind;
    rule.delayMs = delayMs;
    return rule;
}

inline favorites::BlockEntry Block(std::u16string id, std::u16string filename) {
    favorites::BlockEntry block;
    block.id = std::move(id);
    block.filename = std::move(filename);
    return block;
}

// Presses and releases the mouse over the control id of window, as the user clicks it.
inline void Click(platform::Window& window, unsigned id) {
    platform::Window* button = window.ChildById(id);
    ASSERT_NE(button, nullptr) << id;
    button->WindowProc(platform::kMsgLButtonDown, 0, controlstest::At(5, 5));
    button->WindowProc(platform::kMsgLButtonUp, 0, controlstest::At(5, 5));
}

inline platform::EditBox& Field(platform::Window& window, unsigned id) {
    return dynamic_cast<platform::EditBox&>(*window.ChildById(id));
}

// A key pressed in the edit box id as the window system delivers it: to the line edit inside,
// which passes on what it does not use.
inline void PressKeyIn(platform::Window& window, unsigned id, Qt::Key key) {
    QWidget* edit = Field(window, id).Widget()->focusProxy();
    ASSERT_NE(edit, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
}

// The dialogs against the reference service in this process, with the user 1024 signed up, at
// Rate 1 with the shared fonts made.
class FavoritesDlgTest : public ServiceWindowTest {
protected:
    void SetUp() override {
        ServiceWindowTest::SetUp();
        ui::ComputeScale(1024, 768);
        m_service.Favorites().AddUser(kUser, kToken);
    }

    FavoritesAccess Access(const char* token = kToken) {
        return {base::AppSettings(), base::Utf8ToUtf16(m_service.BaseUrl()),
                base::Utf8ToUtf16(token)};
    }
    // A folder of the user's holding the named blocks (sample drawings); its id.
    std::string AddFolder(const std::string& name, const std::vector<std::string>& blocks = {}) {
        std::string id;
        EXPECT_EQ(m_service.Favorites().AddFolder(kToken, name, &id), service::FolderChange::Done);
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(m_service.Favorites().Collect(kToken, id,
                                                    {blocks[i], service::SampleDrawing(int(i))},
                                                    service::ReplaceBlock::No, nullptr),
                      service::CollectResult::Collected);
        }
        return id;
    }
    // The requests to path the service has seen so far.
    int RequestsTo(const std::string& path) const {
        int count = 0;
        for (const service::RecordedRequest& request : m_service.Requests())
            count += request.path == path ? 1 : 0;
        return count;
    }
    // The names of the user's folders on the service, in creation order.
    std::vector<std::string> ServiceFolders() {
        std::vector<std::string> names;
        const auto folders = m_service.Favorites().Folders(kToken);
        for (const service::FavoriteFolder& folder : folders.value())
            names.push_back(folder.name);
        return names;
    }
};

} // namespace favoritestest

#include "app/Folders.h"

#include <mutex>

#include "app/SettingsKeys.h"
#include "platform/Folders.h"
#include "platform/Settings.h"
#include "xml/TextCodec.h"

namespace app {

DocumentsChoice ChooseDocumentsFolder(const std::u16string& docDirSetting,
                                      const std::filesystem::path& shellDocuments) {
    std::error_code error;
    if (!docDirSetting.empty()) {
        std::filesystem::path configured(xml::Utf16ToUtf8(docDirSetting));
        if (std::filesystem::exists(configured, error))
            return {configured, false};
    }
    return {shellDocuments, !std::filesystem::exists(shellDocuments, error)};
}

const std::filesystem::path& DocumentsFolder() {
    static std::once_flag once;
    static std::filesystem::path folder;
    std::call_once(once, [] {
        platform::SettingsStore& settings = platform::Settings();
        DocumentsChoice choice = ChooseDocumentsFolder(
            settings.GetString(settings::kDocDir, u""), platform::ShellDocumentsFolder());
        if (choice.clearSetting)
            settings.SetString(settings::kDocDir, u"");
        folder = choice.folder;
    });
    return folder;
}

std::filesystem::path DataFolder() { return DocumentsFolder() / "Halvorsund"; }

const std::filesystem::path& ModuleFolder() {
    static const std::filesystem::path folder = platform::ExecutableFolder();
    return folder;
}

} // namespace app

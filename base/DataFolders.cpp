#include "base/DataFolders.h"

#include <mutex>

#include "base/Folders.h"
#include "base/IniSettings.h"
#include "base/SettingsKeys.h"
#include "base/TextConvert.h"

namespace base {

DocumentsChoice ChooseDocumentsFolder(const std::u16string& docDirSetting,
                                      const std::filesystem::path& shellDocuments) {
    std::error_code error;
    if (!docDirSetting.empty()) {
        std::filesystem::path configured(base::Utf16ToUtf8(docDirSetting));
        if (std::filesystem::exists(configured, error))
            return {configured, false};
    }
    return {shellDocuments, !std::filesystem::exists(shellDocuments, error)};
}

const std::filesystem::path& DocumentsFolder() {
    static std::once_flag once;
    static std::filesystem::path folder;
    std::call_once(once, [] {
        base::IniSettings& settings = base::AppSettings();
        DocumentsChoice choice = ChooseDocumentsFolder(settings.GetString(settings::kDocDir, u""),
                                                       base::ShellDocumentsFolder());
        if (choice.clearSetting)
            settings.SetString(settings::kDocDir, u"");
        folder = choice.folder;
    });
    return folder;
}

std::filesystem::path DataFolder() {
    return DocumentsFolder() / Utf16ToUtf8(kDataFolderName);
}

const std::filesystem::path& ModuleFolder() {
    static const std::filesystem::path folder = base::ExecutableFolder();
    return folder;
}

} // namespace base

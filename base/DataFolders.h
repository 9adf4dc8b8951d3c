#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace base {

// The data folder's name below the documents folder; the root of the library tree is named after
// it.
inline constexpr std::u16string_view kDataFolderName = u"Halvorsund";
// The favorites folder: a row of the category list, a folder of the library tree and the prefix
// of favorites paths from the host ("/我的收藏/...").
inline constexpr std::u16string_view kFavoritesFolderName = u"我的收藏";

// Where the documents folder comes from: the "docDir" setting when it names an existing path,
// otherwise the shell's Documents folder. clearSetting is set when the shell's folder does not
// exist either, so the next start looks again.
struct DocumentsChoice {
    std::filesystem::path folder;
    bool clearSetting = false;
};
DocumentsChoice ChooseDocumentsFolder(const std::u16string& docDirSetting,
                                      const std::filesystem::path& shellDocuments);

// The documents folder, chosen on the first call and cached for the life of the process.
const std::filesystem::path& DocumentsFolder();

// Every data file of the system lies below it: the documents folder + "/Halvorsund".
std::filesystem::path DataFolder();

// The folder of the running executable (cached); the skin images lie below it.
const std::filesystem::path& ModuleFolder();

} // namespace base

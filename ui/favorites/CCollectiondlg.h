#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "favorites/FavoritesReplies.h"
#include "ui/favorites/CollectDlgBase.h"

// Collects one block into one of the user's favorites folders: the dialog lists the folders
// (making the default one when the user has none), the user picks one, and "收藏" uploads the
// block's drawing under its collected file name, asking before a same-named block is replaced.
// A failed request shows the network notice. DoModal answers 1 only when the service took the
// block, 2 for everything else (nothing collected, cancelled, or a failure already told).
class CCollectiondlg : public CollectDlgBase {
public:
    // blockFile: the local drawing to collect; blockName: its shown name.
    CCollectiondlg(FavoritesAccess access, std::u16string blockName,
                   std::filesystem::path blockFile);
    // The folder collected into (its name); set when the dialog ends with 1.
    const std::u16string& ChosenFolder() const { return m_chosenFolder; }

protected:
    // Lists the folders before the dialog shows; a failed request ends it after the notice.
    bool OnInitDialog() override;
    void OnAccept() override;

private:
    // The folders to offer; nothing when a request failed (its notice was shown) or the wait
    // ended without an answer.
    std::optional<std::vector<FolderChoice>> LoadFolders();
    std::optional<std::vector<FolderChoice>> MakeDefaultFolder();
    // Sends the copy into folderId; true when the service took it.
    bool Upload(const std::filesystem::path& copy, const std::u16string& folderId,
                favorites::ForceFlag force);
    void TellNetworkFailure();

    std::u16string m_chosenFolder;
};

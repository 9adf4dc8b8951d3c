#include "ui/favorites/CCollectiondlg.h"

#include "favorites/MirrorNames.h"
#include "favorites/NameRules.h"
#include "ui/favorites/UploadCopy.h"

namespace {

using favorites::CollectOutcome;
using favorites::FavoritesService;
using favorites::FolderEntry;
using favorites::ForceFlag;

constexpr std::u16string_view kTitle = u"收藏图块";

// The folders a reply lists that can be collected into: one entry each, so two folders of the
// same name stay apart. A folder without an id could never be sent to, and one whose name may
// not become a path is left out as the mirror leaves it out.
std::vector<FolderChoice> ChoicesOf(const std::vector<FolderEntry>& entries) {
    std::vector<FolderChoice> choices;
    for (const FolderEntry& entry : entries)
        if (!entry.id.empty() && favorites::AcceptServiceName(entry.name, "favorites folder"))
            choices.push_back({entry.id, entry.name, {}});
    return choices;
}

} // namespace

CCollectiondlg::CCollectiondlg(FavoritesAccess access, std::u16string blockName,
                               std::filesystem::path blockFile)
    : CollectDlgBase(std::move(access), std::move(blockFile),
                     {u"收藏到：Velmora>我的收藏>", u"收藏", std::move(blockName)}) {}

bool CCollectiondlg::OnInitDialog() {
    CollectDlgBase::OnInitDialog();
    std::optional<std::vector<FolderChoice>> folders = LoadFolders();
    if (!folders)
        return false;
    SetFolders(std::move(*folders));
    return true;
}

// A reply that is not XML leaves the list empty; a readable one without folders has the
// default folder made, and the folders of that answer, which name its id, are offered.
std::optional<std::vector<FolderChoice>> CCollectiondlg::LoadFolders() {
    std::optional<std::optional<favorites::FolderListReply>> reply =
        Call<std::optional<favorites::FolderListReply>>(
            [](FavoritesService& service) { return service.ListFolders(); });
    if (!reply)
        return std::nullopt;
    if (!*reply) {
        TellNetworkFailure();
        return std::nullopt;
    }
    if ((*reply)->form == favorites::ReplyForm::NotXml)
        return std::vector<FolderChoice>{};
    if (!(*reply)->folders.empty())
        return ChoicesOf((*reply)->folders);
    return MakeDefaultFolder();
}

std::optional<std::vector<FolderChoice>> CCollectiondlg::MakeDefaultFolder() {
    std::optional<std::optional<favorites::AddFolderReply>> added =
        Call<std::optional<favorites::AddFolderReply>>([](FavoritesService& service) {
            return service.AddFolder(favorites::kDefaultFolderName);
        });
    if (!added)
        return std::nullopt;
    if (!*added) {
        TellNetworkFailure();
        return std::nullopt;
    }
    if ((*added)->outcome != favorites::AddFolderOutcome::Added)
        return std::vector<FolderChoice>{};
    return ChoicesOf((*added)->folders);
}

// The dialog hides while the block travels; only a notice shows meanwhile.
void CCollectiondlg::OnAccept() {
    const std::u16string fileName = favorites::CollectedFileName(NameText());
    const FolderChoice* chosen = Chosen();
    Hide();
    if (BlockFile().empty())
        return EndDialog(platform::kIdCancel);
    // An empty list comes only from a service that answered no folder to collect into.
    if (!chosen) {
        TellNetworkFailure();
        return EndDialog(platform::kIdCancel);
    }
    const FolderChoice folder = *chosen;
    const UploadCopy copy(BlockFile(), fileName);
    if (copy.Path().empty())
        return EndDialog(platform::kIdCancel);
    if (!Upload(copy.Path(), folder.id, ForceFlag::Zero))
        return EndDialog(platform::kIdCancel);
    m_chosenFolder = folder.name;
    EndDialog(platform::kIdOk);
}

bool CCollectiondlg::Upload(const std::filesystem::path& copy, const std::u16string& folderId,
                            ForceFlag force) {
    std::optional<std::optional<CollectOutcome>> outcome =
        Call<std::optional<CollectOutcome>>([copy, folderId, force](FavoritesService& service) {
            return service.CollectBlock(folderId, force, copy);
        });
    if (!outcome)
        return false;
    const CollectOutcome answer = outcome->value_or(CollectOutcome::Other);
    if (answer == CollectOutcome::Collected)
        return true;
    if (answer == CollectOutcome::SameName) {
        const int replace = ShowPopTip(
            {std::u16string(kTitle), u"此位置包含同名图块", u"是否替换", u"替换", u"取消"});
        return replace == platform::kIdOk && Upload(copy, folderId, ForceFlag::One);
    }
    if (answer == CollectOutcome::Failed) {
        ShowPopTip({std::u16string(kTitle), u"图块收藏失败，请重试。", u"", u"确定", u""});
        return false;
    }
    // A failed request, an empty reply or a word the service does not use.
    TellNetworkFailure();
    return false;
}

void CCollectiondlg::TellNetworkFailure() {
    ShowPopTip({std::u16string(kTitle), u"网络异常，请检查网络后重试", u"", u"确定", u""});
}

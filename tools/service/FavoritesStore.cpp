#include "tools/service/FavoritesStore.h"

#include "base/Clock.h"
#include "base/SafeName.h"

#include <algorithm>
#include <fstream>

namespace service {

namespace {

template <typename Item> Item* FindById(std::vector<Item>& items, const std::string& id) {
    auto found =
        std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == id; });
    return found == items.end() ? nullptr : &*found;
}

// The folder of that name in a list of folders (const or not), or null.
template <typename Folders>
auto FindNamed(Folders& folders, const std::string& name) -> decltype(&folders.front()) {
    for (auto& folder : folders)
        if (folder.name == name)
            return &folder;
    return nullptr;
}

FavoriteBlock* FindByName(FavoriteFolder& folder, const std::string& fileName) {
    for (FavoriteBlock& block : folder.blocks)
        if (block.fileName == fileName)
            return &block;
    return nullptr;
}

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(
               text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

FavoritesStore::FavoritesStore(std::filesystem::path folder) : m_folder(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
}

void FavoritesStore::AddUser(const std::string& userId, const std::string& token) {
    std::lock_guard lock(m_mutex);
    auto held = m_byToken.find(token);
    if (held != m_byToken.end() && held->second != userId)
        m_users[held->second].token.clear();
    User& user = m_users[userId];
    m_byToken.erase(user.token);
    user.token = token;
    m_byToken[token] = userId;
}

void FavoritesStore::SetIntake(IntakeSettings settings) {
    std::lock_guard lock(m_mutex);
    m_intake = std::move(settings);
}

std::optional<std::vector<FavoriteFolder>> FavoritesStore::Folders(const std::string& token) {
    std::lock_guard lock(m_mutex);
    User* user = Find(token);
    return user ? std::optional(user->folders) : std::nullopt;
}

std::optional<FavoriteFolder> FavoritesStore::Folder(const std::string& token,
                                                     const std::string& folderId) {
    std::lock_guard lock(m_mutex);
    User* user = Find(token);
    FavoriteFolder* folder = user ? FindFolder(*user, folderId) : nullptr;
    return folder ? std::optional(*folder) : std::nullopt;
}

FolderChange FavoritesStore::AddFolder(const std::string& token, const std::string& name,
                                       std::string* id) {
    std::lock_guard lock(m_mutex);
    User* user = Find(token);
    if (!user || !base::IsSafeName(name))
        return FolderChange::Refused;
    if (FindNamed(user->folders, name))
        return FolderChange::NameTaken;
    user->folders.push_back({NextId(), name, {}});
    if (id)
        *id = user->folders.back().id;
    return FolderChange::Done;
}

FolderChange FavoritesStore::RenameFolder(const std::string& token, const std::string& folderId,
                                          const std::string& newName) {
    std::lock_guard lock(m_mutex);
    User* user = Find(token);
    FavoriteFolder* folder = user ? FindFolder(*user, folderId) : nullptr;
    if (!folder)
        return FolderChange::NotFound;
    if (!base::IsSafeName(newName))
        return FolderChange::Refused;
    const FavoriteFolder* same = FindNamed(user->folders, newName);
    if (same && same != folder)
        return FolderChange::NameTaken;
    folder->name = newName;
    return FolderChange::Done;
}

FolderChange FavoritesStore::DeleteFolder(const std::string& token, const std::string& folderId) {
    std::lock_guard lock(m_mutex);
    User* user = Find(token);
    FavoriteFolder* folder = user ? FindFolder(*user, folderId) : nullptr;
    if (!folder)
        return FolderChange::NotFound;
    DropDrawings(*folder);
    std::erase_if(user->folders, [&](const FavoriteFolder& f) { return f.id == folderId; });
    return FolderChange::Done;
}

CollectResult FavoritesStore::Collect(const std::string& token, const std::string& folderId,
                                      const IncomingDrawing& drawing, ReplaceBlock replace,
                                      std::string* id) {
    std::lock_guard lock(m_mutex);
    User* user = Find(token);
    FavoriteFolder* folder = user ? FindFolder(*user, folderId) : nullptr;
    if (!folder || !base::IsSafeName(drawing.fileName))
        return CollectResult::Failed;
    FavoriteBlock* same = FindByName(*folder, drawing.fileName);
    if (same && replace == ReplaceBlock::No)
        return CollectResult::NameTaken;
    FavoriteBlock block = same ? *same : FavoriteBlock{NextId(), drawing.fileName, {}};
    if (!StoreDrawing(block, drawing.bytes))
        return CollectResult::Failed;
    if (same)
        *same = block;
    else
        folder->blocks.push_back(block);
    if (id)
        *id = block.id;
    return CollectResult::Collected;
}

FolderChange FavoritesStore::DeleteBlock(const std::string& token, const std::string& folderId,
                                         const std::string& blockId) {
    std::lock_guard lock(m_mutex);
    User* user = Find(token);
    FavoriteFolder* folder = user ? FindFolder(*user, folderId) : nullptr;
    if (!folder || !FindById(folder->blocks, blockId))
        return FolderChange::NotFound;
    std::error_code error;
    std::filesystem::remove(FileOf(blockId), error);
    std::erase_if(folder->blocks, [&](const FavoriteBlock& b) { return b.id == blockId; });
    return FolderChange::Done;
}

FolderChange FavoritesStore::RenameBlock(const std::string& token, const std::string& folderId,
                                         const std::string& blockId, const std::string& newName) {
    std::lock_guard lock(m_mutex);
    User* user = Find(token);
    FavoriteFolder* folder = user ? FindFolder(*user, folderId) : nullptr;
    FavoriteBlock* block = folder ? FindById(folder->blocks, blockId) : nullptr;
    if (!block)
        return FolderChange::NotFound;
    if (!base::IsSafeName(newName))
        return FolderChange::Refused;
    FavoriteBlock* same = FindByName(*folder, newName);
    if (same && same != block)
        return FolderChange::NameTaken;
    block->fileName = newName;
    return FolderChange::Done;
}

FolderChange FavoritesStore::MoveBlock(const std::string& token, const std::string& fromId,
                                       const std::string& toId, const std::string& blockId,
                                       ReplaceBlock replace) {
    std::lock_guard lock(m_mutex);
    User* user = Find(token);
    FavoriteFolder* from = user ? FindFolder(*user, fromId) : nullptr;
    FavoriteFolder* to = user ? FindFolder(*user, toId) : nullptr;
    FavoriteBlock* block = from ? FindById(from->blocks, blockId) : nullptr;
    if (!to || !block)
        return FolderChange::NotFound;
    if (from == to)
        return FolderChange::Done;
    if (FavoriteBlock* same = FindByName(*to, block->fileName)) {
        if (replace == ReplaceBlock::No)
            return FolderChange::NameTaken;
        const std::string goneId = same->id;
        std::error_code error;
        std::filesystem::remove(FileOf(goneId), error);
        std::erase_if(to->blocks, [&](const FavoriteBlock& b) { return b.id == goneId; });
    }
    to->blocks.push_back(*block);
    std::erase_if(from->blocks, [&](const FavoriteBlock& b) { return b.id == blockId; });
    return FolderChange::Done;
}

std::optional<std::filesystem::path> FavoritesStore::DrawingFile(const std::string& blockId) {
    std::lock_guard lock(m_mutex);
    std::error_code error;
    if (!AllDigits(blockId) || !std::filesystem::is_regular_file(FileOf(blockId), error))
        return std::nullopt;
    return FileOf(blockId);
}

bool FavoritesStore::AnnounceFolders(const std::string& token,
                                     const std::vector<std::string>& names) {
    std::lock_guard lock(m_mutex);
    User* user = Find(token);
    if (!user)
        return false;
    for (const std::string& name : names)
        if (!FindNamed(user->folders, name) && base::IsSafeName(name))
            user->folders.push_back({NextId(), name, {}});
    return true;
}

IntakeResult FavoritesStore::TakeCollection(const std::string& userId,
                                            std::vector<IncomingFolder> folders) {
    std::lock_guard lock(m_mutex);
    auto found = m_users.find(userId);
    if (found == m_users.end() || found->second.token.empty())
        return IntakeResult::Refused;
    User& user = found->second;
    Settle(user);
    if (user.pending)
        return IntakeResult::Refused;
    user.pending = PendingIntake{Prepare(user, std::move(folders)),
                                 base::CurrentClock().NowMs() + m_intake.busyMs};
    if (m_intake.busyMs > 0) {
        user.intakeEnded = false;
        return IntakeResult::Busy;
    }
    Settle(user);
    user.intakeEnded = false; // taken in at once: no busy intake ended
    return IntakeResult::Done;
}

std::optional<std::string> FavoritesStore::IntakeStatus(const std::string& token) {
    std::lock_guard lock(m_mutex);
    User* user = Find(token);
    if (!user)
        return std::nullopt;
    if (user->pending)
        return "1";
    return user->intakeEnded ? m_intake.settledWord : "0";
}

bool FavoritesStore::KnowsToken(const std::string& token) {
    std::lock_guard lock(m_mutex);
    return Find(token) != nullptr;
}

FavoritesStore::User* FavoritesStore::Find(const std::string& token) {
    auto held = token.empty() ? m_byToken.end() : m_byToken.find(token);
    if (held == m_byToken.end())
        return nullptr;
    User& user = m_users[held->second];
    Settle(user);
    return &user;
}

FavoriteFolder* FavoritesStore::FindFolder(User& user, const std::string& folderId) {
    return FindById(user.folders, folderId);
}

std::string FavoritesStore::NextId() {
    return std::to_string(++m_lastId);
}

std::filesystem::path FavoritesStore::FileOf(const std::string& blockId) const {
    return m_folder / (blockId + ".dwg");
}

bool FavoritesStore::StoreDrawing(FavoriteBlock& block, const std::string& bytes) {
    // A new file renamed over the old one, so a download running meanwhile reads a whole drawing.
    const std::filesystem::path target = FileOf(block.id);
    const std::filesystem::path part = m_folder / (block.id + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(part, target, error);
    block.info = "size=" + std::to_string(bytes.size());
    return !error;
}

void FavoritesStore::DropDrawings(const FavoriteFolder& folder) {
    std::error_code error;
    for (const FavoriteBlock& block : folder.blocks)
        std::filesystem::remove(FileOf(block.id), error);
}

std::vector<FavoriteFolder> FavoritesStore::Prepare(const User& user,
                                                    std::vector<IncomingFolder> folders) {
    std::vector<FavoriteFolder> prepared;
    for (IncomingFolder& incoming : folders) {
        if (!base::IsSafeName(incoming.name))
            continue;
        FavoriteFolder* folder = FindNamed(prepared, incoming.name);
        if (!folder) {
            const FavoriteFolder* same = FindNamed(user.folders, incoming.name);
            prepared.push_back({same ? same->id : NextId(), incoming.name, {}});
            folder = &prepared.back();
        }
        for (const IncomingDrawing& drawing : incoming.drawings)
            AddPrepared(*folder, drawing);
    }
    return prepared;
}

// A later drawing of the same name in the same folder replaces the earlier one.
void FavoritesStore::AddPrepared(FavoriteFolder& folder, const IncomingDrawing& drawing) {
    if (!base::IsSafeName(drawing.fileName))
        return;
    FavoriteBlock* earlier = FindByName(folder, drawing.fileName);
    FavoriteBlock block = earlier ? *earlier : FavoriteBlock{NextId(), drawing.fileName, {}};
    if (!StoreDrawing(block, drawing.bytes))
        return;
    if (earlier)
        *earlier = block;
    else
        folder.blocks.push_back(block);
}

// Puts a due intake in place: the old folders' drawings go, the prepared ones replace them.
void FavoritesStore::Settle(User& user) {
    if (!user.pending || base::CurrentClock().NowMs() < user.pending->dueMs)
        return;
    for (const FavoriteFolder& folder : user.folders)
        DropDrawings(folder);
    user.folders = std::move(user.pending->folders);
    user.pending.reset();
    user.intakeEnded = true;
}

} // namespace service

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace service {

// One collected block. Texts are UTF-8.
struct FavoriteBlock {
    std::string id;       // the service's "dwg_id": decimal digits, unique in the service
    std::string fileName; // the block's name and the name its drawing is saved under
    std::string info;     // the opaque "dwg_info": "size=<bytes>"
};

// One favorites folder of a user, its blocks in the order collected.
struct FavoriteFolder {
    std::string id; // the service's "favorites_id": decimal digits, unique in the service
    std::string name;
    std::vector<FavoriteBlock> blocks;
};

// A drawing that arrives: its file name (UTF-8) and its bytes.
struct IncomingDrawing {
    std::string fileName;
    std::string bytes;
};

// One folder of an uploaded old collection, in the order the archive names them.
struct IncomingFolder {
    std::string name;
    std::vector<IncomingDrawing> drawings;
};

// How the service takes in an uploaded old collection.
struct IntakeSettings {
    // 0: the upload is taken in at once and answered "success". Otherwise the upload is answered
    // with an empty text, the status call answers "1" for this long (on base::CurrentClock), and
    // only then does the collection replace the user's favorites.
    std::uint64_t busyMs = 0;
    // What the status call answers once a busy intake has ended: "0" is what a client that got
    // the empty answer waits for, "success" what one waits for whose upload seemed to fail, and
    // any other word a refused intake.
    std::string settledWord = "0";
};

enum class FolderChange { Done, NotFound, NameTaken, Refused };
enum class CollectResult { Collected, NameTaken, Failed }; // the replies "1", "2", "3"
enum class IntakeResult { Done, Busy, Refused };
enum class ReplaceBlock { No, Yes }; // whether a same-named block in the target gives way

// The favorites of every user, keyed by the user token each call carries, with the table of
// user ids and tokens (the upload of an old collection names only the user id). Drawings are
// kept as files named by block id below one folder, so no name from outside becomes a path.
// Every call is safe from the server's threads. A call with a token nobody holds fails as
// NotFound, Failed or Refused, or yields nothing.
class FavoritesStore {
public:
    explicit FavoritesStore(std::filesystem::path folder);

    // Registers a user; a new token for a known id replaces the old one, and a token held by
    // another id moves to this one.
    void AddUser(const std::string& userId, const std::string& token);
    void SetIntake(IntakeSettings settings);

    // The user's folders in creation order, blocks included; nothing for an unknown token.
    std::optional<std::vector<FavoriteFolder>> Folders(const std::string& token);
    // One folder of the user; nothing when the token or the folder is unknown.
    std::optional<FavoriteFolder> Folder(const std::string& token, const std::string& folderId);

    // Adds an empty folder; its id through *id. NameTaken when the user has a folder of that name;
    // Refused for an unknown token or a name that is not safe as a file name (base::IsSafeName).
    FolderChange AddFolder(const std::string& token, const std::string& name, std::string* id);
    FolderChange RenameFolder(const std::string& token, const std::string& folderId,
                              const std::string& newName);
    // Removes the folder with its blocks and their drawings.
    FolderChange DeleteFolder(const std::string& token, const std::string& folderId);

    // Stores a drawing in a folder. A same-named block there answers NameTaken unless replace is
    // Yes, which gives it the new bytes under its id. Failed for an unknown token or folder, an
    // unsafe name, or a file that cannot be written.
    CollectResult Collect(const std::string& token, const std::string& folderId,
                          const IncomingDrawing& drawing, ReplaceBlock replace, std::string* id);
    FolderChange DeleteBlock(const std::string& token, const std::string& folderId,
                             const std::string& blockId);
    // NameTaken when another block of the folder has that name.
    FolderChange RenameBlock(const std::string& token, const std::string& folderId,
                             const std::string& blockId, const std::string& newName);
    // Moves a block between two folders of the user; a same-named block in the target gives way
    // when replace is Yes, else NameTaken. Moving a block to its own folder changes nothing.
    FolderChange MoveBlock(const std::string& token, const std::string& fromId,
                           const std::string& toId, const std::string& blockId,
                           ReplaceBlock replace);
    // The stored drawing of a block of any user; nothing for an unknown id.
    std::optional<std::filesystem::path> DrawingFile(const std::string& blockId);

    // Adds a folder for each safe name the user does not have yet. False for an unknown token.
    bool AnnounceFolders(const std::string& token, const std::vector<std::string>& names);
    // Puts the folders in place of the user's favorites (folders of the same name keep their id),
    // at once or after the busy period. Refused for an unknown user id or while an intake of the
    // same user is still busy.
    IntakeResult TakeCollection(const std::string& userId, std::vector<IncomingFolder> folders);
    // The status call's answer: "1" while an intake of the user is busy, the settled word after
    // a busy intake ended, "0" when there was none; nothing for an unknown token.
    std::optional<std::string> IntakeStatus(const std::string& token);
    // True when a user holds the token.
    bool KnowsToken(const std::string& token);

private:
    struct PendingIntake {
        std::vector<FavoriteFolder> folders; // ids given, drawings stored
        std::uint64_t dueMs = 0;
    };
    struct User {
        std::string token;
        std::vector<FavoriteFolder> folders;
        std::optional<PendingIntake> pending;
        bool intakeEnded = false; // a busy intake has ended: the status is the settled word
    };

    // The user holding the token, with an intake that is due put in place; null when unknown.
    User* Find(const std::string& token);
    static FavoriteFolder* FindFolder(User& user, const std::string& folderId);
    std::string NextId();
    std::filesystem::path FileOf(const std::string& blockId) const;
    // Writes the bytes as the block's drawing and sets its info; false when it cannot be written.
    bool StoreDrawing(FavoriteBlock& block, const std::string& bytes);
    void DropDrawings(const FavoriteFolder& folder);
    // Gives the incoming folders ids (reusing those of same-named folders) and stores drawings.
    std::vector<FavoriteFolder> Prepare(const User& user, std::vector<IncomingFolder> folders);
    void AddPrepared(FavoriteFolder& folder, const IncomingDrawing& drawing);
    void Settle(User& user);

    std::mutex m_mutex;
    const std::filesystem::path m_folder;
    IntakeSettings m_intake;
    std::map<std::string, User> m_users;          // by user id
    std::map<std::string, std::string> m_byToken; // token → user id
    std::uint64_t m_lastId = 100;
};

} // namespace service

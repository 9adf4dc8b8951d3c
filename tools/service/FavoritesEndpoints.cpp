#include "tools/service/FavoritesEndpoints.h"

#include "tools/service/CollectionArchive.h"
#include "tools/service/ContentServer.h"
#include "tools/service/UrlText.h"

#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace service {

namespace {

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

const char* const kXmlType = "text/xml; charset=utf-8";
const char* const kWordType = "text/plain; charset=utf-8";
const char* const kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n";

std::string Attribute(const char* name, std::string_view value) {
    return std::string(" ") + name + "=\"" + EscapeXml(value) + "\"";
}

void Route(httplib::Server& server, const std::string& path, const Handler& handler) {
    server.Get(path, handler);
    server.Post(path, handler);
}

void Word(httplib::Response& res, const std::string& word) {
    res.set_content(word, kWordType);
}

void XmlOrError(httplib::Response& res, const std::optional<std::string>& xml) {
    if (xml)
        res.set_content(*xml, kXmlType);
    else
        Word(res, "error");
}

std::string Token(const httplib::Request& req) {
    return req.get_param_value("usertoken");
}

// A name in the query, as UTF-8 (legacy peers send GB18030).
std::string NameParam(const httplib::Request& req, const char* key) {
    return WireNameToUtf8(req.get_param_value(key));
}

// The three spellings of the force flag: a decimal number (set when not 0), "true" or "false".
ReplaceBlock Force(const httplib::Request& req) {
    const std::string text = req.get_param_value("force");
    return text == "true" || std::atoi(text.c_str()) != 0 ? ReplaceBlock::Yes : ReplaceBlock::No;
}

// The first file part of a multipart upload; null when there is none.
const httplib::MultipartFormData* UploadedFile(const httplib::Request& req) {
    for (const auto& [field, part] : req.files)
        if (!part.filename.empty())
            return &part;
    return nullptr;
}

std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    for (size_t start = 0; !text.empty();) {
        size_t star = text.find('*', start);
        names.push_back(WireNameToUtf8(text.substr(start, star - start)));
        if (star == std::string::npos)
            break;
        start = star + 1;
    }
    return names;
}

// Reads the archive from a private file, which goes again at once.
std::optional<UploadedCollection> ReadUpload(const std::filesystem::path& folder,
                                             const std::string& bytes) {
    std::string pattern = (folder / "upload-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    std::optional<UploadedCollection> collection;
    {
        std::ofstream out(pattern, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (out.flush())
            collection = ReadCollectionArchive(pattern);
    }
    std::error_code error;
    std::filesystem::remove(pattern, error);
    return collection;
}

// Answers a folder change: the user's folders after it when done, else the refusal words.
void FolderReply(httplib::Response& res, FavoritesStore& store, const std::string& token,
                 FolderChange change) {
    if (change == FolderChange::NameTaken)
        return Word(res, "favorites is exist");
    std::optional<std::vector<FavoriteFolder>> folders = store.Folders(token);
    if (change != FolderChange::Done || !folders)
        return Word(res, "error");
    res.set_content(FolderListXml(*folders), kXmlType);
}

void FavoriteCall(const httplib::Request& req, httplib::Response& res, FavoritesStore& store) {
    const std::string token = Token(req);
    const std::string operate = req.get_param_value("operate");
    const std::string folderId = req.get_param_value("favorites_id");
    if (operate == "add") {
        FolderReply(res, store, token,
                    store.AddFolder(token, NameParam(req, "favorites"), nullptr));
    } else if (operate == "update") {
        FolderReply(res, store, token,
                    store.RenameFolder(token, folderId, NameParam(req, "newname")));
    } else if (operate == "del") {
        Word(res, store.DeleteFolder(token, folderId) == FolderChange::Done ? "success" : "error");
    } else {
        Word(res, "error");
    }
}

void CollectCall(const httplib::Request& req, httplib::Response& res, FavoritesStore& store) {
    const httplib::MultipartFormData* part = UploadedFile(req);
    CollectResult result = CollectResult::Failed;
    if (part) {
        IncomingDrawing drawing{WireNameToUtf8(part->filename), part->content};
        result = store.Collect(Token(req), req.get_param_value("favorites_id"), drawing, Force(req),
                               nullptr);
    }
    Word(res, result == CollectResult::Collected   ? "1"
              : result == CollectResult::NameTaken ? "2"
                                                   : "3");
}

void RenameBlockCall(const httplib::Request& req, httplib::Response& res, FavoritesStore& store,
                     const std::string& baseUrl) {
    const std::string token = Token(req);
    const std::string folderId = req.get_param_value("favorites_id");
    FolderChange change = store.RenameBlock(token, folderId, req.get_param_value("dwg_id"),
                                            NameParam(req, "newname"));
    std::optional<FavoriteFolder> folder = store.Folder(token, folderId);
    if (change == FolderChange::Done && folder)
        res.set_content(BlockListXml(folder->blocks, baseUrl), kXmlType);
    else
        Word(res, change == FolderChange::NotFound ? "file is not exist" : "error");
}

void MoveBlockCall(const httplib::Request& req, httplib::Response& res, FavoritesStore& store) {
    FolderChange change = store.MoveBlock(Token(req), req.get_param_value("ofid"),
                                          req.get_param_value("favorites_id"),
                                          req.get_param_value("dwg_id"), Force(req));
    Word(res, change == FolderChange::Done        ? "success"
              : change == FolderChange::NameTaken ? "filename is exist"
                                                  : "error");
}

void UploadCollectionCall(const httplib::Request& req, httplib::Response& res,
                          FavoritesStore& store, const std::filesystem::path& intakeFolder) {
    const httplib::MultipartFormData* part = UploadedFile(req);
    std::optional<UploadedCollection> collection =
        part ? ReadUpload(intakeFolder, part->content) : std::nullopt;
    IntakeResult result =
        collection ? store.TakeCollection(collection->userId, std::move(collection->folders))
                   : IntakeResult::Refused;
    Word(res, result == IntakeResult::Done   ? "success"
              : result == IntakeResult::Busy ? ""
                                             : "error");
}

// The calls whose answer is a word about the token alone, and the reading calls.
void InstallReadingRoutes(httplib::Server& server, FavoritesStore& store,
                          const std::function<std::string()>& baseUrl) {
    Route(server, "/gallery/get_u_f",
          [&store](const httplib::Request& req, httplib::Response& res) {
              std::optional<std::vector<FavoriteFolder>> folders = store.Folders(Token(req));
              XmlOrError(res, folders ? std::optional(FolderListXml(*folders)) : std::nullopt);
          });
    Route(server, "/gallery/get_u_collect",
          [&store](const httplib::Request& req, httplib::Response& res) {
              std::optional<std::vector<FavoriteFolder>> folders = store.Folders(Token(req));
              if (folders && !folders->empty())
                  res.set_content(FolderListXml(*folders), kXmlType);
              else
                  Word(res, folders ? "empty" : "error");
          });
    Route(
        server, "/gallery/favorite_dwgs",
        [&store, baseUrl](const httplib::Request& req, httplib::Response& res) {
            std::optional<FavoriteFolder> folder =
                store.Folder(Token(req), req.get_param_value("favorites_id"));
            XmlOrError(res, folder ? std::optional(BlockListXml(folder->blocks, baseUrl()))
                                   : std::nullopt);
        });
    Route(server, "/gallery/lfstatu",
          [&store](const httplib::Request& req, httplib::Response& res) {
              Word(res, store.IntakeStatus(Token(req)).value_or("error"));
          });
    for (const char* path : {"/gallery/lfupload_end", "/gallery/sharef"})
        Route(server, path, [&store](const httplib::Request& req, httplib::Response& res) {
            Word(res, store.KnowsToken(Token(req)) ? "success" : "error");
        });
    Route(server, R"(/favdwg/([^/]+))",
          [&store](const httplib::Request& req, httplib::Response& res) {
              std::optional<std::filesystem::path> file = store.DrawingFile(req.matches[1].str());
              if (file)
                  ReplyWithFile(*file, "application/octet-stream", res);
              else
                  res.status = 404;
          });
}

} // namespace

std::string FolderListXml(const std::vector<FavoriteFolder>& folders) {
    std::string xml = kXmlHead;
    for (const FavoriteFolder& folder : folders)
        xml += "<favorites" + Attribute("favorites_id", folder.id) +
               Attribute("favorites_name", folder.name) + "/>\r\n";
    return xml + "</root>\r\n";
}

std::string BlockListXml(const std::vector<FavoriteBlock>& blocks, const std::string& baseUrl) {
    std::string xml = kXmlHead;
    for (const FavoriteBlock& block : blocks)
        xml += "<dwg" + Attribute("dwg_id", block.id) + Attribute("filename", block.fileName) +
               Attribute("dwg_url", baseUrl + FavoriteDrawingPath(block.id)) +
               Attribute("dwg_info", block.info) + "/>\r\n";
    return xml + "</root>\r\n";
}

std::string FavoriteDrawingPath(const std::string& blockId) {
    return "/favdwg/" + PercentEncode(blockId);
}

void InstallFavoritesRoutes(httplib::Server& server, FavoritesStore& store,
                            std::filesystem::path intakeFolder,
                            std::function<std::string()> baseUrl) {
    InstallReadingRoutes(server, store, baseUrl);
    Route(
        server, "/gallery/favorite",
        [&store](const httplib::Request& req, httplib::Response& res) {
            FavoriteCall(req, res, store);
        });
    Route(server, "/gallery/dwg_collectu",
          [&store](const httplib::Request& req, httplib::Response& res) {
              CollectCall(req, res, store);
          });
    Route(
        server, "/gallery/dwg_collect",
        [&store](const httplib::Request& req, httplib::Response& res) {
            const bool done =
                req.get_param_value("operate") == "del" &&
                store.DeleteBlock(Token(req), req.get_param_value("favorites_id"),
                                  req.get_param_value("dwg_id")) == FolderChange::Done;
            Word(res, done ? "success" : "error");
        });
    Route(
        server, "/gallery/cdwgrn",
        [&store, baseUrl](const httplib::Request& req, httplib::Response& res) {
            RenameBlockCall(req, res, store, baseUrl());
        });
    Route(
        server, "/gallery/mvff",
        [&store](const httplib::Request& req, httplib::Response& res) {
            MoveBlockCall(req, res, store);
        });
    Route(
        server, "/gallery/lfsync",
        [&store](const httplib::Request& req, httplib::Response& res) {
            Word(res, store.AnnounceFolders(Token(req), SplitNames(req.get_param_value("fs")))
                          ? "success"
                          : "error");
        });
    Route(server, "/gallery/lfupload",
          [&store, intakeFolder](const httplib::Request& req, httplib::Response& res) {
              UploadCollectionCall(req, res, store, intakeFolder);
          });
}

} // namespace service

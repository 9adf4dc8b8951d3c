#include "tests/reliability/FileWriters.h"

#include "base/IniFile.h"
#include "base/IniSettings.h"
#include "base/MemorySettings.h"
#include "base/SettingsKeys.h"
#include "base/TextConvert.h"
#include "catalogue/Ads.h"
#include "catalogue/InstalledVersions.h"
#include "catalogue/LibraryTree.h"
#include "catalogue/RecentlyUsed.h"
#include "catalogue/SearchCache.h"
#include "catalogue/ShownGalleries.h"
#include "catalogue/ShownSelection.h"
#include "net/WebClient.h"
#include "tools/service/ReferenceService.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace reliability {
namespace {
namespace fs = std::filesystem;

// A generator for one state's content: the same seed, state and purpose always draw the same.
std::mt19937 Draw(uint32_t seed, int state, uint32_t purpose) {
    std::seed_seq sequence{seed, static_cast<uint32_t>(state), purpose};
    return std::mt19937(sequence);
}

int Between(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// Text of length characters mixing CJK, Latin letters and the characters markup escapes.
std::u16string Text(std::mt19937& rng, int length) {
    static constexpr std::u16string_view kChars = u"门窗家具楼梯卫浴灯具绿化abcXYZ019 &<>\"'";
    std::u16string text;
    for (int i = 0; i < length; ++i)
        text += kChars[static_cast<size_t>(Between(rng, 0, int(kChars.size()) - 1))];
    return text;
}

std::u16string Number(int value) {
    return base::Utf8ToUtf16(std::to_string(value));
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// An INI file of count keys "<prefix><n>=<n * 7>" in section, written as plain text: the
// surroundings of the key the production writer changes, so that each write rewrites a file of
// a seeded size.
void WriteIniFixture(const fs::path& file, const std::string& section, const std::string& prefix,
                     int count, const std::string& extra) {
    std::string text = "[" + section + "]\n" + extra;
    for (int i = 0; i < count; ++i)
        text += prefix + std::to_string(i) + "=" + std::to_string(i * 7) + "\n";
    WriteBytes(file, text);
}

// A writer of a file in the scratch folder, with the seed its content is drawn from.
class WriterBase : public FileWriter {
public:
    WriterBase(fs::path folder, uint32_t seed) : m_folder(std::move(folder)), m_seed(seed) {}

protected:
    // What the production function is given for a state, drawn once per state so that the
    // helper's loop spends its time in the writer, not in drawing its input.
    template <typename Input, typename MakeInput>
    const Input& Drawn(std::map<int, Input>& made, int state, MakeInput make) {
        auto found = made.find(state);
        if (found == made.end())
            found = made.emplace(state, make()).first;
        return found->second;
    }

    fs::path m_folder;
    uint32_t m_seed;
};

// "Show.xml", written anew from the gallery selection.
class ShowWriter : public WriterBase {
public:
    using WriterBase::WriterBase;
    fs::path Target() const override { return m_folder / catalogue::kShowFileName; }
    void Prepare() override { fs::create_directories(m_folder); }
    bool Write(int k) override {
        return Drawn(
                   m_selections, k % 2,
                   [&] {
                       std::mt19937 rng = Draw(m_seed, k % 2, 1);
                       catalogue::ShownSelection selection;
                       const int count = Between(rng, 100, 600);
                       for (int i = 0; i < count; ++i)
                           selection.Toggle(u"图库" + Number(i), Text(rng, Between(rng, 20, 200)));
                       return selection;
                   })
            .Save(m_folder);
    }
    std::string Load() const override {
        std::u16string text;
        for (const std::u16string& name : catalogue::ReadShownGalleries(m_folder))
            text += name + u"\n";
        text += u"--\n";
        const catalogue::ShownSelection selection = catalogue::ShownSelection::Read(m_folder);
        for (const auto& [key, description] : selection.Items())
            text += key + u"=" + description + u"\n";
        return base::Utf16ToUtf8(text);
    }

private:
    std::map<int, catalogue::ShownSelection> m_selections;
};

// "RecentlyUse.xml", rewritten from the recently used list; its entries name existing blocks.
class RecentWriter : public WriterBase {
public:
    using WriterBase::WriterBase;
    fs::path Target() const override { return m_folder / catalogue::kRecentFileName; }
    void Prepare() override {
        for (int i = 0; i < kBlocks; ++i)
            WriteBytes(Block(i), "dwg");
        catalogue::EnsureRecentlyUsedFile(m_folder);
    }
    bool Write(int k) override {
        const auto& root = Drawn(m_lists, k % 2, [&] {
            std::mt19937 rng = Draw(m_seed, k % 2, 2);
            auto list = std::make_unique<catalogue::LibraryNode>();
            const int count = Between(rng, 50, kBlocks);
            const int first = Between(rng, 0, kBlocks - count);
            for (int i = first; i < first + count; ++i)
                catalogue::AddRecentlyUsed(*list, u"块" + Number(i), Block(i),
                                           Text(rng, Between(rng, 20, 400)));
            return list;
        });
        return catalogue::SaveRecentlyUsed(m_folder, *root);
    }
    std::string Load() const override {
        std::unique_ptr<catalogue::LibraryNode> root;
        catalogue::LoadLibraryTree(m_folder, root);
        std::string text;
        for (const auto& node : root->files)
            text += node->path.string() + "|" + base::Utf16ToUtf8(node->description) + "\n";
        return text;
    }

private:
    static constexpr int kBlocks = 300;
    std::map<int, std::unique_ptr<catalogue::LibraryNode>> m_lists;
    fs::path Block(int i) const {
        return m_folder / "blocks" / ("块" + std::to_string(i) + ".dwg");
    }
};

// "version.ini": the version of one gallery recorded, among many others.
class VersionWriter : public WriterBase {
public:
    using WriterBase::WriterBase;
    fs::path Target() const override { return m_folder / catalogue::kVersionFileName; }
    void Prepare() override {
        std::mt19937 rng = Draw(m_seed, 0, 3);
        WriteIniFixture(Target(), "version", "图库", Between(rng, 1000, 8000), "门窗=0\n");
    }
    bool Write(int k) override {
        return catalogue::RecordInstalledVersion(m_folder, u"门窗", k % 2 ? u"20261216" : u"1");
    }
    std::string Load() const override {
        return std::to_string(catalogue::InstalledVersion(m_folder, u"门窗")) + " " +
               std::to_string(catalogue::InstalledVersion(m_folder, u"图库1"));
    }
};

// "NewInfo.ini": no part of the system writes it yet. Its key "TIP" of section "OldCollect" is
// written here with the profile writer every INI file of the data folder goes through.
class NewInfoWriter : public WriterBase {
public:
    using WriterBase::WriterBase;
    fs::path Target() const override { return m_folder / "NewInfo.ini"; }
    void Prepare() override {
        std::mt19937 rng = Draw(m_seed, 0, 4);
        WriteIniFixture(Target(), "OldCollect", "note", Between(rng, 100, 1000), "");
    }
    bool Write(int k) override {
        const std::u16string& tip = Drawn(m_tips, k % 2, [&] {
            std::mt19937 rng = Draw(m_seed, k % 2, 4);
            return Text(rng, Between(rng, 1000, 200000));
        });
        return base::WriteProfileString(Target(), u"OldCollect", u"TIP", tip);
    }
    std::string Load() const override {
        return base::Utf16ToUtf8(base::GetProfileString(Target(), u"OldCollect", u"TIP", u"-"));
    }

private:
    std::map<int, std::u16string> m_tips;
};

// "search/ver.ini": the cache version of one gallery, raised with every write (the writer never
// lowers a version), among many others.
class CacheVersionWriter : public WriterBase {
public:
    using WriterBase::WriterBase;
    fs::path Target() const override {
        return catalogue::SearchFolder(m_folder) / catalogue::kCacheVersionFile;
    }
    void Prepare() override {
        std::mt19937 rng = Draw(m_seed, 0, 5);
        WriteIniFixture(Target(), "version", "图库", Between(rng, 1000, 8000), "");
    }
    bool Write(int k) override {
        catalogue::ApplyCacheVersions(m_folder, {{u"门窗", k}});
        return true;
    }
    std::string Load() const override {
        return std::to_string(
                   base::GetProfileInt(Target(), catalogue::kCacheVersionSection, u"门窗", -1)) +
               " " + std::to_string(base::GetProfileInt(Target(), u"version", u"图库1", -1));
    }
    int Period() const override { return 0; }
};

// "ad/ad.xml", written from the advertisement board.
class AdWriter : public WriterBase {
public:
    using WriterBase::WriterBase;
    fs::path Target() const override {
        return catalogue::AdFolder(m_folder) / catalogue::kAdFileName;
    }
    void Prepare() override { fs::create_directories(catalogue::AdFolder(m_folder)); }
    bool Write(int k) override {
        catalogue::AdBoard board;
        board.Replace(Drawn(m_maps, k % 2, [&] {
            std::mt19937 rng = Draw(m_seed, k % 2, 6);
            catalogue::AdBoard::Map map;
            const int count = Between(rng, 50, 500);
            for (int i = 0; i < count; ++i) {
                catalogue::AdItem item;
                item.name = Text(rng, Between(rng, 4, 40));
                item.url = u"http://127.0.0.1:47026/ad/" + Number(i) + u".png";
                item.target = u"https://example.invalid/" + Text(rng, Between(rng, 4, 80));
                item.ver = Number(Between(rng, 1, 99));
                item.on = true;
                map[u"图库" + Number(i)] = std::move(item);
            }
            return map;
        }));
        return catalogue::SaveAds(m_folder, board);
    }
    std::string Load() const override {
        catalogue::AdBoard board;
        if (!catalogue::LoadAds(m_folder, board))
            return "unreadable";
        std::u16string text;
        for (const auto& [gallery, item] : board.Snapshot())
            text += gallery + u"|" + item.name + u"|" + item.url + u"|" + item.target + u"|" +
                    item.ver + (item.on ? u"|on\n" : u"|off\n");
        return base::Utf16ToUtf8(text);
    }

private:
    std::map<int, catalogue::AdBoard::Map> m_maps;
};

// The settings file, through the settings store.
class SettingsWriter : public WriterBase {
public:
    using WriterBase::WriterBase;
    fs::path Target() const override { return m_folder / "Ostrevan" / "quorvantel.ini"; }
    void Prepare() override {
        std::mt19937 rng = Draw(m_seed, 0, 7);
        WriteIniFixture(Target(), "options", "Key", Between(rng, 100, 3000), "");
    }
    bool Write(int k) override {
        const std::u16string& root = Drawn(m_roots, k % 2, [&] {
            std::mt19937 rng = Draw(m_seed, k % 2, 7);
            return u"http://127.0.0.1:" + Number(Between(rng, 1024, 65535)) + u"/" +
                   Text(rng, Between(rng, 100, 50000));
        });
        base::IniSettings settings(Target());
        return settings.SetString(base::settings::kServiceRoot, root);
    }
    std::string Load() const override {
        const base::IniSettings settings(Target());
        return base::Utf16ToUtf8(settings.GetString(base::settings::kServiceRoot, u"-")) + " " +
               std::to_string(settings.GetInt("Key1", -1));
    }

private:
    std::map<int, std::u16string> m_roots;
};

// A block downloaded into the search cache from the reference service, alternately one of two
// files; with an odd seed the cache starts without the block.
class DownloadWriter : public WriterBase {
public:
    using WriterBase::WriterBase;
    fs::path Target() const override {
        return catalogue::CachePath(m_folder, u"门窗", u"分类", u"块.dwg");
    }
    void Prepare() override {
        for (int state = 0; state < 2; ++state) {
            std::mt19937 rng = Draw(m_seed, state, 8);
            std::vector<uint32_t> words(static_cast<size_t>(Between(rng, 1 << 16, 1 << 19)));
            std::generate(words.begin(), words.end(), std::ref(rng));
            const std::string bytes(reinterpret_cast<const char*>(words.data()),
                                    words.size() * sizeof(uint32_t));
            WriteBytes(Source(state), bytes);
        }
        fs::create_directories(Target().parent_path());
    }
    bool Write(int k) override {
        if (!m_service) {
            // The service keeps its own files beside the scratch folder, not in it.
            fs::path serviceFolder = m_folder;
            serviceFolder += "-service";
            m_service = std::make_unique<service::ReferenceService>(serviceFolder);
            if (m_service->Start(0) < 0)
                return false;
            for (int state = 0; state < 2; ++state)
                m_service->ServeFile("/" + std::to_string(state) + ".bin", Source(state));
            m_client = std::make_unique<net::WebClient>(m_settings);
        }
        const std::string url = m_service->BaseUrl() + "/" + std::to_string(k % 2) + ".bin";
        return m_client->DownloadFile(base::Utf8ToUtf16(url), Target(), nullptr, net::kStoredStack,
                                      0, nullptr);
    }
    std::string Load() const override {
        catalogue::SearchResult result;
        result.name = u"块.dwg";
        result.gallery = u"门窗";
        result.category = u"分类";
        catalogue::PlaceResult(m_folder, {}, result);
        const std::string bytes = ReadBytes(result.localPath);
        return std::to_string(static_cast<int>(result.status)) + " " +
               std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>{}(bytes));
    }
    int FirstState() const override { return m_seed % 2 ? 0 : 1; }

private:
    fs::path Source(int state) const {
        return m_folder / "source" / (std::to_string(state) + ".bin");
    }

    base::MemorySettings m_settings;
    std::unique_ptr<service::ReferenceService> m_service;
    std::unique_ptr<net::WebClient> m_client;
};

template <typename Writer> std::unique_ptr<FileWriter> Make(const fs::path& folder, uint32_t seed) {
    return std::make_unique<Writer>(folder, seed);
}

struct Entry {
    std::string name;
    std::unique_ptr<FileWriter> (*make)(const fs::path&, uint32_t);
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries{
        {"Show.xml", Make<ShowWriter>},
        {"RecentlyUse.xml", Make<RecentWriter>},
        {"version.ini", Make<VersionWriter>},
        {"NewInfo.ini", Make<NewInfoWriter>},
        {"search/ver.ini", Make<CacheVersionWriter>},
        {"ad.xml", Make<AdWriter>},
        {"quorvantel.ini", Make<SettingsWriter>},
        {"download", Make<DownloadWriter>},
    };
    return entries;
}

} // namespace

const std::vector<std::string>& WriterNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Entry& entry : Entries())
            list.push_back(entry.name);
        return list;
    }();
    return names;
}

std::unique_ptr<FileWriter> MakeWriter(std::string_view name, const fs::path& folder,
                                       uint32_t seed) {
    for (const Entry& entry : Entries())
        if (entry.name == name)
            return entry.make(folder, seed);
    return nullptr;
}

} // namespace reliability

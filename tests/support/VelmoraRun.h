#pragma once

#include <filesystem>
#include <map>
#include <string>

// A private home for one run of Velmora: its own documents, settings and runtime folders, so
// runs never share a lock, a setting or a data folder with the user or with each other.
class VelmoraHome {
public:
    VelmoraHome() {
        m_root = std::filesystem::temp_directory_path() /
                 ("velmora-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(s_count++));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "home/Documents");
        std::filesystem::create_directories(m_root / "config/Ostrevan");
        std::filesystem::create_directories(m_root / "runtime");
        std::filesystem::permissions(m_root / "runtime", std::filesystem::perms::owner_all);
        // A user who has chosen galleries before (none): the gallery selection does not open at
        // start. FirstRun() takes the choice away.
        std::filesystem::create_directories(DataFolder());
        FILE* show = std::fopen((DataFolder() / "Show.xml").c_str(), "w");
        std::fputs("<root>\r\n</root>\r\n", show);
        std::fclose(show);
    }

    // Velmora's first start: no galleries chosen yet.
    void FirstRun() const { std::filesystem::remove(DataFolder() / "Show.xml"); }
    ~VelmoraHome() { std::filesystem::remove_all(m_root); }

    // Writes the settings file with these values in section "options".
    void WriteSettings(const std::map<std::string, std::string>& values) const {
        std::string text = "[options]\n";
        for (const auto& [key, value] : values)
            text += key + "=" + value + "\n";
        FILE* file = std::fopen((m_root / "config/Ostrevan/quorvantel.ini").c_str(), "w");
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }

    std::map<std::string, std::string> Environment(const std::string& platform,
                                                   const std::string& display = "") const {
        std::map<std::string, std::string> env{
            {"HOME", (m_root / "home").string()},
            {"XDG_CONFIG_HOME", (m_root / "config").string()},
            {"XDG_RUNTIME_DIR", (m_root / "runtime").string()},
            {"QUORVANTEL_DEBUG", "1"},
            {"QT_QPA_PLATFORM", platform},
        };
        if (!display.empty())
            env["DISPLAY"] = display;
        return env;
    }

    std::filesystem::path DataFolder() const { return m_root / "home/Documents/Halvorsund"; }

private:
    static inline int s_count = 0;
    std::filesystem::path m_root;
};

inline std::filesystem::path VelmoraProgram() {
    return std::filesystem::path(VELMORA_BIN_DIR) / "quorvantel";
}

inline const char kGoodLaunch[] = ",run flag=\"VelmoraHost026\" hwnd=\"1442\" class=\"家具\"/.";

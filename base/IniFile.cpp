#include "base/IniFile.h"

#include <vector>

#include "base/RegularFile.h"
#include "base/ReplacingFile.h"
#include "base/TextConvert.h"
#include "base/TextNumbers.h"

namespace base {

namespace {

// The file as lines, with its line ending remembered so that a rewrite keeps it.
struct IniText {
    std::vector<std::u16string> lines;
    std::string newline = "\n";
    bool exists = false;
};

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r';
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char16_t FoldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

// The name of a section header line ("[name]"), or nothing for any other line.
std::optional<std::u16string_view> SectionName(std::u16string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != u'[')
        return std::nullopt;
    line.remove_prefix(1);
    std::size_t close = line.find(u']');
    return Trim(close == std::u16string_view::npos ? line : line.substr(0, close));
}

// The key of a "key=value" line; nothing for comments, headers and lines without '='.
std::optional<std::u16string_view> KeyName(std::u16string_view line) {
    std::u16string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == u';' || trimmed.front() == u'#' ||
        trimmed.front() == u'[')
        return std::nullopt;
    std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos)
        return std::nullopt;
    return Trim(line.substr(0, equals));
}

// A file that is not a regular one (a named pipe, a device) reads as missing, and a write
// replaces it with a file.
IniText ReadIni(const std::filesystem::path& file) {
    IniText text;
    std::string bytes;
    if (ReadRegularFile(file, bytes) != 0)
        return text;
    text.exists = true;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    if (bytes.find("\r\n") != std::string::npos)
        text.newline = "\r\n";
    std::u16string all = base::Utf8ToUtf16(bytes);
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find(u'\n', start);
        if (end == std::u16string::npos)
            end = all.size();
        std::u16string line = all.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        text.lines.push_back(std::move(line));
        start = end + 1;
    }
    return text;
}

// The range [first, last) of the section's lines after its header; first is npos when missing.
std::pair<std::size_t, std::size_t> FindSection(const IniText& text, std::u16string_view section) {
    std::size_t first = std::u16string::npos;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        std::optional<std::u16string_view> name = SectionName(text.lines[i]);
        if (!name)
            continue;
        if (first != std::u16string::npos)
            return {first, i};
        if (SameName(*name, section))
            first = i + 1;
    }
    return {first, text.lines.size()};
}

std::size_t FindKey(const IniText& text, std::pair<std::size_t, std::size_t> range,
                    std::u16string_view key) {
    for (std::size_t i = range.first; i < range.second; ++i) {
        std::optional<std::u16string_view> name = KeyName(text.lines[i]);
        if (name && SameName(*name, key))
            return i;
    }
    return std::u16string::npos;
}

bool WriteAtomically(const std::filesystem::path& file, const IniText& text) {
    std::string bytes;
    for (const std::u16string& line : text.lines)
        bytes += Utf16ToUtf8(line) + text.newline;
    ReplacingFile out;
    return out.Create(file) == 0 && out.Write(bytes) == 0 && out.Commit() == 0;
}

std::u16string KeyLine(std::u16string_view key, std::u16string_view value) {
    return std::u16string(Trim(key)) + u"=" + std::u16string(value);
}

// True when the names and value fit on their lines: no line breaks anywhere, no ']' in the
// section, no '=' in the key and no key that would read as a comment or a header.
bool Writable(std::u16string_view section, std::optional<std::u16string_view> key,
              std::optional<std::u16string_view> value) {
    auto hasBreak = [](std::u16string_view text) {
        return text.find_first_of(u"\r\n") != std::u16string_view::npos;
    };
    if (hasBreak(section) || section.find(u']') != std::u16string_view::npos)
        return false;
    if (key) {
        std::u16string_view name = Trim(*key);
        if (hasBreak(*key) || name.find(u'=') != std::u16string_view::npos ||
            (!name.empty() &&
             (name.front() == u';' || name.front() == u'#' || name.front() == u'[')))
            return false;
    }
    return !value || !hasBreak(*value);
}

} // namespace

std::u16string GetProfileString(const std::filesystem::path& file, std::u16string_view section,
                                std::u16string_view key, std::u16string_view def) {
    IniText text = ReadIni(file);
    auto range = FindSection(text, section);
    if (range.first == std::u16string::npos)
        return std::u16string(def);
    std::size_t line = FindKey(text, range, key);
    if (line == std::u16string::npos)
        return std::u16string(def);
    const std::u16string& found = text.lines[line];
    std::u16string_view value = Trim(std::u16string_view(found).substr(found.find(u'=') + 1));
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        value = value.substr(1, value.size() - 2);
    return std::u16string(value);
}

int GetProfileInt(const std::filesystem::path& file, std::u16string_view section,
                  std::u16string_view key, int def) {
    const std::u16string kMissing = u"\uFFFF";
    std::u16string value = GetProfileString(file, section, key, kMissing);
    if (value == kMissing)
        return def;
    return LeadingInt32(value);
}

bool WriteProfileString(const std::filesystem::path& file, std::u16string_view section,
                        std::optional<std::u16string_view> key,
                        std::optional<std::u16string_view> value) {
    if (!Writable(section, key, value))
        return false;
    IniText text = ReadIni(file);
    auto range = FindSection(text, section);
    bool found = range.first != std::u16string::npos;
    if (!key) {
        if (!found)
            return true;
        text.lines.erase(text.lines.begin() + std::ptrdiff_t(range.first - 1),
                         text.lines.begin() + std::ptrdiff_t(range.second));
        return WriteAtomically(file, text);
    }
    std::size_t line = found ? FindKey(text, range, *key) : std::u16string::npos;
    if (!value) {
        if (line == std::u16string::npos)
            return true;
        text.lines.erase(text.lines.begin() + std::ptrdiff_t(line));
        return WriteAtomically(file, text);
    }
    if (line != std::u16string::npos) {
        std::u16string_view old = text.lines[line];
        text.lines[line] = KeyLine(old.substr(0, old.find(u'=')), *value);
    } else if (found) {
        // After the section's last non-blank line, so blank separators stay between sections.
        std::size_t at = range.second;
        while (at > range.first && Trim(text.lines[at - 1]).empty())
            --at;
        text.lines.insert(text.lines.begin() + std::ptrdiff_t(at), KeyLine(*key, *value));
    } else {
        if (!text.lines.empty() && !Trim(text.lines.back()).empty())
            text.lines.emplace_back();
        text.lines.push_back(u"[" + std::u16string(Trim(section)) + u"]");
        text.lines.push_back(KeyLine(*key, *value));
    }
    return WriteAtomically(file, text);
}

} // namespace base

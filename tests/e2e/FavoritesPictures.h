#pragma once

// What the favorites tests read from the window's pictures, from the service's folder lists and
// from the mirror on disk, shared by the whole-program runs of the favorites row and its edits.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/Scale.h"
#include "base/TextConvert.h"
#include "platform/Image.h"
#include "xml/XmlDoc.h"

namespace e2e {

// The user the service knows when started without users of its own, and the gallery the host
// starts Velmora on.
inline constexpr char kUserId[] = "1024";
inline constexpr char kToken[] = "token";
inline constexpr char kGallery[] = "家具";

// The id of the folder named name in the service's folder list; "" when the list lacks it.
inline std::string FolderId(const std::string& listXml, const std::string& name) {
    xml::XmlDoc doc;
    if (!doc.SetText(base::Utf8ToUtf16(listXml)) || !doc.FindElement(u"root"))
        return {};
    doc.EnterElement();
    while (doc.FindElement(u"favorites"))
        if (doc.GetAttribute(u"favorites_name") == base::Utf8ToUtf16(name))
            return base::Utf16ToUtf8(doc.GetAttribute(u"favorites_id"));
    return {};
}

// What the window shows, read from a picture at scale s; places are layout units.

template <typename Test>
inline int CountPixels(const platform::Image& window, float s, platform::Rect units, Test test) {
    int count = 0;
    for (int y = base::ScaledUnits(s, units.top); y < base::ScaledUnits(s, units.bottom); ++y)
        for (int x = base::ScaledUnits(s, units.left); x < base::ScaledUnits(s, units.right); ++x)
            count += test(window.Pixel(x, y));
    return count;
}

// The accent blue of a selected row's text and of a chosen folder's underline.
inline bool IsAccent(platform::Color c) {
    return c.b > 180 && c.r < 110 && c.b - c.r > 100;
}

inline bool IsInk(platform::Color c) {
    return c.r + c.g + c.b < 3 * 128 || IsAccent(c);
}

// The black ground of a preview, also under the blue tint of the selected tile.
inline bool IsDark(platform::Color c) {
    return c.r < 60 && c.g < 80 && c.b < 110;
}

// The category list's selected row (its text in the accent blue) among the first three rows of
// 29 units from 1,76; -1 when none or several are.
inline int SelectedRow(const platform::Image& window, float s) {
    int selected = -1;
    for (int row = 0; row < 3; ++row) {
        const int top = 76 + 29 * row;
        if (CountPixels(window, s, {28, top + 4, 125, top + 25}, IsAccent) > 20 * s * s) {
            if (selected >= 0)
                return -1;
            selected = row;
        }
    }
    return selected;
}

// Below the favorites tools the folder buttons stand in the row at y 79, 68 units apart from x
// 136, each 65 x 24 with a 3-unit underline at its foot while its folder is open.
inline platform::Rect FolderButton(int i) {
    return {136 + 68 * i, 79, 136 + 68 * i + 65, 103};
}

// How many folder buttons carry a label, counted from the first until one is blank.
inline int FolderButtonsShown(const platform::Image& window, float s) {
    int shown = 0;
    while (shown < 9) {
        platform::Rect label = FolderButton(shown);
        label.bottom -= 4;
        if (CountPixels(window, s, label, IsInk) < 10 * s * s)
            break;
        ++shown;
    }
    return shown;
}

// The folder button with the underline; -1 when none or several have it.
inline int OpenFolderButton(const platform::Image& window, float s) {
    int open = -1;
    for (int i = 0; i < 9; ++i) {
        platform::Rect underline = FolderButton(i);
        underline.top = underline.bottom - 3;
        if (CountPixels(window, s, underline, IsAccent) > 65 * 3 * s * s * 0.8f) {
            if (open >= 0)
                return -1;
            open = i;
        }
    }
    return open;
}

// The 132 x 80 picture of tile i in the first row of the thumbnail list (at 133,110 below the
// tools; tiles 148 units apart, the picture 8,2 into its tile).
inline platform::Rect TilePicture(int i) {
    return {133 + 8 + 148 * i, 112, 133 + 8 + 148 * i + 132, 192};
}

// A drawing's preview: the list shows every preview as a light drawing on black, so mostly the
// dark ground with the drawing's lines on it. The placeholder that stands in while a drawing is
// missing is light.
inline bool ShowsPreview(const platform::Image& window, float s, int tile) {
    const float area = 132 * 80 * s * s;
    const int dark = CountPixels(window, s, TilePicture(tile), IsDark);
    return dark > area / 2 && dark < area * 0.99f;
}

// The drawing files in a folder, by name; none when it is missing.
inline std::vector<std::string> DrawingsIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".dwg")
            names.push_back(entry.path().filename().string());
    return names;
}

// The lines that Velmora reports about the favorites: only their failures report.
inline std::vector<std::string> FavoritesReports(const std::string& output) {
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = output.find('\n', at)) != std::string::npos; at = end + 1)
        if (output.compare(at, 21, "quorvantel: favorites") == 0)
            lines.push_back(output.substr(at, end - at));
    return lines;
}

} // namespace e2e

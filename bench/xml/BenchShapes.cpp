#include "bench/xml/BenchShapes.h"

#include "base/TextConvert.h"

#include <cstdint>
#include <string_view>

// Document generators for the load benchmark. Every generator draws from its own fixed-seed
// sequence, so a shape of a given size is the same file on every run and every machine.
namespace bench {
namespace {

class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number in [low, high].
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
    }
    template <typename List> auto Pick(const List& list) {
        return list[Next() % (sizeof(list) / sizeof(list[0]))];
    }

private:
    uint64_t m_state;
};

constexpr const char* kWords[] = {
    "block",  "door",    "window", "stair", "frame", "beam",  "wall",    "plan",  "detail",
    "layer",  "section", "column", "slab",  "roof",  "truss", "fitting", "valve", "pipe",
    "symbol", "north",   "scale",  "title", "sheet", "grid",  "axis",    "text",  "note",
};
constexpr const char* kChineseWords[] = {
    "建筑", "门窗", "楼梯", "卫浴", "设施",   "图块", "结构", "平面", "立面",
    "剖面", "详图", "家具", "电气", "给排水", "暖通", "景观", "说明", "图例",
};
constexpr const char* kAttributeNames[] = {
    "id", "name", "type", "size", "ver", "layer", "color", "scale", "x", "y", "w", "h",
};
constexpr const char* kElementNames[] = {"item", "block", "entry", "node", "file", "row"};

const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";

std::string Words(Random& random, int count, const char* const* words, size_t size,
                  const char* gap) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i != 0)
            text += gap;
        text += words[random.Next() % size];
    }
    return text;
}

std::string AsciiWords(Random& random, int count) {
    return Words(random, count, kWords, std::size(kWords), " ");
}

std::string ChineseWords(Random& random, int count) {
    return Words(random, count, kChineseWords, std::size(kChineseWords), "，");
}

std::string AttributeValue(Random& random) {
    switch (random.Between(0, 3)) {
    case 0:
        return std::to_string(random.Between(0, 99999));
    case 1:
        return AsciiWords(random, random.Between(1, 3));
    case 2:
        return random.Pick(kWords) + std::string(" &amp; ") + random.Pick(kWords);
    default:
        return random.Pick(kWords);
    }
}

// Many elements with 3 to 8 attributes and short or no text, grouped in sections.
std::string AttributeHeavy(size_t target) {
    Random random(1);
    std::string text = std::string(kDeclaration) + "<root>\r\n";
    while (text.size() < target) {
        text += "<section id=\"" + std::to_string(random.Between(1, 9999)) + "\">\r\n";
        for (int i = random.Between(5, 40); i > 0; --i) {
            const std::string name = random.Pick(kElementNames);
            text += "<" + name;
            for (int a = random.Between(3, 8), first = random.Between(0, 11); a > 0; --a)
                text += std::string(" ") + kAttributeNames[(first + a) % 12] + "=\"" +
                        AttributeValue(random) + "\"";
            if (random.Between(0, 2) == 0)
                text += "/>\r\n";
            else
                text += ">" + AsciiWords(random, random.Between(0, 2)) + "</" + name + ">\r\n";
        }
        text += "</section>\r\n";
    }
    return text + "</root>\r\n";
}

// Paragraphs of a few hundred to a few thousand characters under a few elements.
std::string TextHeavy(size_t target) {
    Random random(2);
    std::string text = std::string(kDeclaration) + "<root>\r\n";
    while (text.size() < target) {
        text += "<chapter title=\"" + AsciiWords(random, 3) + "\">\r\n";
        for (int i = random.Between(3, 12); i > 0; --i) {
            text += "<para>" + AsciiWords(random, random.Between(40, 400));
            text +=
                random.Between(0, 3) == 0 ? " &lt;see&gt; &amp; more.</para>\r\n" : ".</para>\r\n";
        }
        text += "</chapter>\r\n";
    }
    return text + "</root>\r\n";
}

// Chinese texts and attribute values in UTF-8.
std::string ChineseText(size_t target) {
    Random random(3);
    std::string text = std::string(kDeclaration) + "<root>\r\n";
    while (text.size() < target) {
        text += "<gallery name=\"" + ChineseWords(random, 2) + "\" id=\"" +
                std::to_string(random.Between(1, 999)) + "\">\r\n";
        for (int i = random.Between(5, 30); i > 0; --i) {
            text += "<item>\r\n<name>" + ChineseWords(random, random.Between(1, 4)) +
                    "</name>\r\n<describe>" + ChineseWords(random, random.Between(5, 60)) +
                    "</describe>\r\n</item>\r\n";
        }
        text += "</gallery>\r\n";
    }
    return text + "</root>\r\n";
}

// Mixed Chinese and ASCII in UTF-16LE after the bytes FF FE.
std::string Utf16WithMark(size_t target) {
    Random random(4);
    std::u16string units = u"<root>\r\n";
    while (units.size() * 2 < target) {
        units += base::Utf8ToUtf16(
            "<item id=\"" + std::to_string(random.Between(1, 99999)) + "\" kind=\"" +
            random.Pick(kWords) + "\" title=\"" + ChineseWords(random, 2) + "\">" +
            (random.Between(0, 1) ? ChineseWords(random, random.Between(1, 8))
                                  : AsciiWords(random, random.Between(1, 8))) +
            "</item>\r\n");
    }
    units += u"</root>\r\n";
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Chains of 10,000 nested elements, each level with an attribute and a little text.
std::string DeepNesting(size_t target) {
    constexpr int kDepth = 10000;
    Random random(5);
    std::string text = std::string(kDeclaration) + "<root>\r\n";
    while (text.size() < target) {
        for (int level = 0; level < kDepth; ++level)
            text += "<n d=\"" + std::to_string(level) + "\">" + random.Pick(kWords);
        for (int level = 0; level < kDepth; ++level)
            text += "</n>";
        text += "\r\n";
    }
    return text + "</root>\r\n";
}

// Items interleaved with comments and CDATA sections that hold markup characters.
std::string CommentsAndCdata(size_t target) {
    Random random(6);
    std::string text = std::string(kDeclaration) + "<root>\r\n";
    while (text.size() < target) {
        text += "<!-- " + AsciiWords(random, random.Between(3, 30)) + " -> <b> -->\r\n";
        text += "<item id=\"" + std::to_string(random.Between(1, 9999)) + "\"><![CDATA[" +
                AsciiWords(random, random.Between(2, 40)) + " <x> & ]] > ]]></item>\r\n";
        if (random.Between(0, 1) == 0)
            text += "<note><!-- " + AsciiWords(random, 4) + " --><![CDATA[a < b]]></note>\r\n";
    }
    return text + "</root>\r\n";
}

// The gallery catalogue reply: types of 50 items with name, url, version, size and description.
std::string Catalogue(size_t target) {
    std::string text = std::string(kDeclaration) + "<root>\r\n";
    for (int type = 1; text.size() < target; ++type) {
        text += "<type id=\"" + std::to_string(type) + "\">\r\n";
        for (int item = 0; item < 50; ++item) {
            const std::string n = std::to_string(type * 100 + item);
            text += "<item>\r\n<name>建筑图库 " + n + "</name>\r\n<url>http://127.0.0.1/p/" + n +
                    ".zip</url>\r\n<ver>" + std::to_string(item % 9 + 1) + "</ver>\r\n<size>" +
                    std::to_string(123456 + item) +
                    "</size>\r\n<describe>门窗、楼梯与卫浴设施图块 " + n +
                    " &amp; 说明</describe>\r\n</item>\r\n";
        }
        text += "</type>\r\n";
    }
    return text + "</root>\r\n";
}

} // namespace

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"catalogue", Catalogue},
        {"attributes", AttributeHeavy},
        {"text", TextHeavy},
        {"chinese-utf8", ChineseText},
        {"utf16-mark", Utf16WithMark},
        {"deep-10000", DeepNesting},
        {"comments-cdata", CommentsAndCdata},
    };
    return shapes;
}

} // namespace bench

#include "catalogue/PinyinKeys.h"

#include "base/Diagnostics.h"
#include "base/TextConvert.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>

#include <memory>
#include <mutex>
#include <unordered_map>

namespace catalogue {
namespace {

bool IsHan(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(static_cast<UChar32>(c), &status) == USCRIPT_HAN;
}

// The base letter of a pinyin letter with its tone mark (ā, é, ǚ, ü ...); 0 when c is none.
char ToneFree(char32_t c) {
    static const std::u32string_view kGroups[] = {U"āáǎàa", U"ēéěèêếềe", U"īíǐìi",
                                                  U"ōóǒòo", U"ūúǔùu",    U"ǖǘǚǜüv"};
    static const char kBases[] = {'a', 'e', 'i', 'o', 'u', 'v'};
    for (size_t i = 0; i < std::size(kGroups); ++i)
        if (kGroups[i].find(c) != std::u32string_view::npos)
            return kBases[i];
    if (c < 0x80 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
        return static_cast<char>(c | 0x20);
    return 0;
}

// Han-Latin with its run cache. ICU does not promise that one transliterator may be used by
// several threads at once, so every use holds the lock.
class RunTransliterator {
public:
    RunTransliterator() {
        UErrorCode status = U_ZERO_ERROR;
        m_han.reset(icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) {
            m_han.reset();
            base::DebugOutput("pinyin: the Han-Latin transliteration is not available");
        }
    }

    // The syllables of a run of Han characters, tone marks removed, separated by one space.
    std::string Syllables(const std::u16string& run) {
        std::lock_guard lock(m_mutex);
        auto found = m_runs.find(run);
        if (found != m_runs.end())
            return found->second;
        std::string syllables;
        if (m_han) {
            icu::UnicodeString text(false, reinterpret_cast<const UChar*>(run.data()),
                                    static_cast<int32_t>(run.size()));
            icu::UnicodeString latin(text);
            m_han->transliterate(latin);
            for (int32_t i = 0; i < latin.length(); i = latin.moveIndex32(i, 1)) {
                const char32_t c = static_cast<char32_t>(latin.char32At(i));
                if (char base = ToneFree(c))
                    syllables += base;
                else if (!syllables.empty() && syllables.back() != ' ')
                    syllables += ' ';
            }
        }
        return m_runs.emplace(run, std::move(syllables)).first->second;
    }

private:
    std::mutex m_mutex;
    std::unique_ptr<icu::Transliterator> m_han;
    std::unordered_map<std::u16string, std::string> m_runs;
};

RunTransliterator& Transliterator() {
    static RunTransliterator instance;
    return instance;
}

void AppendRun(const std::u16string& run, PinyinKeys& keys) {
    const std::string syllables = Transliterator().Syllables(run);
    bool syllableStart = true;
    for (char c : syllables) {
        if (c == ' ') {
            syllableStart = true;
            continue;
        }
        keys.whole += c;
        if (syllableStart)
            keys.initials += c;
        syllableStart = false;
    }
}

} // namespace

bool HoldsHan(std::u16string_view name) {
    for (size_t i = 0; i < name.size(); ++i) {
        char32_t c = name[i];
        if (c < 0x2E80)
            continue;
        if (U16_IS_LEAD(c) && i + 1 < name.size() && U16_IS_TRAIL(name[i + 1]))
            c = static_cast<char32_t>(U16_GET_SUPPLEMENTARY(c, name[++i]));
        if (IsHan(c))
            return true;
    }
    return false;
}

PinyinKeys PinyinOf(std::u16string_view name) {
    PinyinKeys keys;
    if (!HoldsHan(name))
        return keys;
    const std::u16string folded = base::Utf8ToUtf16(FoldedUtf8(name));
    std::u16string run;
    for (size_t i = 0; i < folded.size();) {
        const size_t start = i;
        char32_t c = folded[i++];
        if (U16_IS_LEAD(c) && i < folded.size() && U16_IS_TRAIL(folded[i]))
            c = static_cast<char32_t>(U16_GET_SUPPLEMENTARY(c, folded[i++]));
        if (IsHan(c)) {
            run.append(folded, start, i - start);
            continue;
        }
        if (!run.empty()) {
            AppendRun(run, keys);
            run.clear();
        }
        const std::string other =
            base::Utf16ToUtf8(std::u16string_view(folded).substr(start, i - start));
        keys.whole += other;
        keys.initials += other;
    }
    if (!run.empty())
        AppendRun(run, keys);
    return keys;
}

std::string FoldedUtf8(std::u16string_view text) {
    std::u16string folded(text.size() + 8, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    auto fold = [&] {
        status = U_ZERO_ERROR;
        return u_strFoldCase(reinterpret_cast<UChar*>(folded.data()),
                             static_cast<int32_t>(folded.size()),
                             reinterpret_cast<const UChar*>(text.data()),
                             static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
    };
    int32_t length = fold();
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        folded.resize(static_cast<size_t>(length));
        length = fold();
    }
    if (U_FAILURE(status))
        return base::Utf16ToUtf8(text);
    folded.resize(static_cast<size_t>(length));
    return base::Utf16ToUtf8(folded);
}

bool IsLatinLetters(std::string_view folded) {
    if (folded.empty())
        return false;
    for (char c : folded)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

} // namespace catalogue

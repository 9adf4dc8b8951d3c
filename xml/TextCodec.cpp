#include "xml/TextCodec.h"

#include <memory>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

namespace xml {
namespace {

constexpr const char* kAnsiConverter = "gb18030";

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// ICU converters are not thread-safe, so every call opens its own (ICU caches the tables).
ConverterPtr OpenConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

// Counts substitutions so that callers can report a lossy conversion.
struct LossCounter {
    bool lost = false;
};

void CountingSubstitute(const void* context, UConverterFromUnicodeArgs* args, const UChar* units,
                        int32_t length, UChar32 codePoint, UConverterCallbackReason reason,
                        UErrorCode* status) {
    if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR) {
        static_cast<LossCounter*>(const_cast<void*>(context))->lost = true;
        *status = U_ZERO_ERROR;
        char question = '?';
        ucnv_cbFromUWriteBytes(args, &question, 1, 0, status);
        return;
    }
    UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, codePoint, reason, status);
}

} // namespace

std::u16string AnsiToUtf16(std::string_view bytes) {
    std::u16string text;
    DecodeWith(kAnsiConverter, bytes, text);
    return text;
}

std::string Utf16ToAnsi(std::u16string_view text, bool* lossy) {
    std::string bytes;
    EncodeWith(kAnsiConverter, text, bytes, lossy);
    return bytes;
}

bool DecodeWith(const char* converterName, std::string_view bytes, std::u16string& text) {
    text.clear();
    ConverterPtr converter = OpenConverter(converterName);
    if (!converter)
        return false;
    if (bytes.empty())
        return true;
    // Most code pages turn one byte into at most two units; a few (ISCII) may need more, so
    // the output grows when ICU reports an overflow.
    text.resize(bytes.size() * 2 + 2);
    UChar* target = reinterpret_cast<UChar*>(text.data());
    const char* source = bytes.data();
    while (true) {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(converter.get(), &target,
                       reinterpret_cast<UChar*>(text.data()) + text.size(), &source,
                       bytes.data() + bytes.size(), nullptr, true, &status);
        const size_t used = target - reinterpret_cast<UChar*>(text.data());
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            text.resize(text.size() * 2);
            target = reinterpret_cast<UChar*>(text.data()) + used;
            continue;
        }
        if (U_FAILURE(status)) {
            text.clear();
            return false;
        }
        text.resize(used);
        return true;
    }
}

bool EncodeWith(const char* converterName, std::u16string_view text, std::string& bytes,
                bool* lossy) {
    bytes.clear();
    if (lossy)
        *lossy = false;
    ConverterPtr converter = OpenConverter(converterName);
    if (!converter)
        return false;
    LossCounter counter;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), CountingSubstitute, &counter, nullptr, nullptr, &status);
    if (text.empty())
        return U_SUCCESS(status);
    bytes.resize(text.size() * static_cast<size_t>(ucnv_getMaxCharSize(converter.get())) + 8);
    char* target = bytes.data();
    const UChar* source = reinterpret_cast<const UChar*>(text.data());
    ucnv_fromUnicode(converter.get(), &target, target + bytes.size(), &source, source + text.size(),
                     nullptr, true, &status);
    if (U_FAILURE(status)) {
        bytes.clear();
        return false;
    }
    bytes.resize(target - bytes.data());
    if (lossy)
        *lossy = counter.lost;
    return true;
}

} // namespace xml

#include "catalogue/Collation.h"

#include "base/Diagnostics.h"

#include <unicode/ucol.h>
#include <unicode/uscript.h>

#include <memory>

namespace catalogue {
namespace {

struct CollatorClose {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// Made once; ICU allows concurrent use of a collator that is not changed any more.
const UCollator* ChineseCollator() {
    static const std::unique_ptr<UCollator, CollatorClose> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, CollatorClose> made(ucol_open("zh", &status));
        const int32_t order[] = {UCOL_REORDER_CODE_DIGIT, USCRIPT_LATIN, USCRIPT_HAN};
        if (made)
            ucol_setReorderCodes(made.get(), order, 3, &status);
        if (U_FAILURE(status)) {
            base::DebugOutput("collation: the collator could not be set up");
            made.reset();
        }
        return made;
    }();
    return collator.get();
}

} // namespace

std::string CollationKey(std::u16string_view text) {
    const UCollator* collator = ChineseCollator();
    if (!collator)
        return {};
    std::string key(text.size() * 4 + 16, '\0');
    auto fill = [&] {
        return ucol_getSortKey(collator, reinterpret_cast<const UChar*>(text.data()),
                               int32_t(text.size()), reinterpret_cast<uint8_t*>(key.data()),
                               int32_t(key.size()));
    };
    int32_t length = fill();
    if (length > int32_t(key.size())) {
        key.resize(size_t(length));
        length = fill();
    }
    key.resize(length > 0 ? size_t(length) - 1 : 0); // without the closing zero byte
    return key;
}

} // namespace catalogue

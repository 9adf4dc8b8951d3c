#pragma once

#include <string>
#include <string_view>

namespace xml {

// Code page meaning UTF-32 handled by the converters themselves.
constexpr int kCodePageUtf32 = 65005;

// Windows code page of a charset name (case-insensitive): 0 for an empty name, kCodePageUtf32 for
// a name starting with "UTF-32" in capitals, -1 for an unknown or overlong name.
int CodePageOfCharset(std::u16string_view name);

// The charset table: 155 buckets of records «two digits of the name length, five digits of the
// code page, lower-case name»; a name's bucket is the sum of its lower-cased units modulo 155.
class CharsetTable {
public:
    static constexpr int kBucketCount = 155;

    static const CharsetTable& Instance();
    // Code page of a lower-case name, or -1.
    int Lookup(std::u16string_view lowerName) const;
    const std::u16string& Bucket(int bucket) const { return m_buckets[bucket]; }
    static int BucketOf(std::u16string_view name);

private:
    CharsetTable();

    std::u16string m_buckets[kBucketCount];
};

} // namespace xml

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xml {

// The character entity names of HTML 4.01 plus "apos": 253 records in 130 buckets. A record is
// '0' + name length, four decimal digits of the code point, then the lower-case name; a name's
// bucket is the sum of its lower-cased units modulo 130.
class EntityTable {
public:
    static constexpr int kBucketCount = 130;

    // The shared table, built on first use.
    static const EntityTable& Instance();

    // Code point of the named entity, or 0 when the name is unknown. Case is ignored, except that
    // of two records under one lower-case name (Oslash and oslash) the exact spelling wins.
    uint32_t Lookup(std::u16string_view name) const;
    // The concatenated records of bucket `bucket` (0 to 129).
    const std::u16string& Bucket(int bucket) const { return m_buckets[bucket]; }
    // Bucket of a name: sum of its units with A-Z lower-cased, modulo 130.
    static int BucketOf(std::u16string_view name);

private:
    EntityTable();

    std::u16string m_buckets[kBucketCount];
};

} // namespace xml

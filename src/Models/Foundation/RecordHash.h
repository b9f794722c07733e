#pragma once

#include <QHashFunctions>

#include <optional>

// Hashing of records that compare memberwise: each member's hash, combined in order.
// Optional members hash absent apart from every present value, so two records that
// differ only in a member being absent or present hash apart as well.
namespace RecordHash {

template <class T>
size_t optional(const std::optional<T>& value, size_t seed = 0)
{
    return value ? qHashMulti(seed, true, *value) : qHash(false, seed);
}

} // namespace RecordHash

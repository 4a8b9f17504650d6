/*
 * Keeps one process-wide registry, under one mutex, of weak references to built tables, keyed by a
 * hash of the used samples and the length. A table lives only while callers hold it, and every
 * call first drops entries whose table has expired. get builds and registers a table only when no
 * live entry matches the samples, the used count and the length exactly.
 */
#include "SharedTables.h"

#include "Common/ProcessBlock/Waveshaper/TableIntegrals.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace
{
struct Entry
{
    std::weak_ptr<const SharedTable> table;
    size_t used = 0, length = 0;
};

std::mutex mutex;
std::unordered_multimap<uint64_t, Entry> tables;

// FNV-1a over the samples' bytes and the length.
uint64_t hashOf(const float* samples, size_t used, size_t length)
{
    uint64_t h = 1469598103934665603ull ^ length;
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples);
    for (size_t i = 0; i < used * sizeof(float); ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

void forgetExpired()
{
    for (auto it = tables.begin(); it != tables.end();)
        it = it->second.table.expired() ? tables.erase(it) : std::next(it);
}
} // namespace

namespace SharedTables
{
std::shared_ptr<const SharedTable> get(const float* samples, size_t used, size_t length)
{
    // The hash is computed before taking the lock, so the byte loop does not hold up other
    // loaders.
    const uint64_t key = hashOf(samples, used, length);
    const std::lock_guard<std::mutex> lock(mutex);
    forgetExpired();
    auto [first, last] = tables.equal_range(key);
    // The map is a multimap, since different tables can share a hash: a hit also needs equal
    // counts and equal bytes.
    for (auto it = first; it != last; ++it)
        if (auto table = it->second.table.lock();
            table != nullptr && it->second.used == used && it->second.length == length &&
            std::memcmp(table->samples.get(), samples, used * sizeof(float)) == 0)
            return table;
    auto table = std::make_shared<SharedTable>();
    table->samples.reset(new float[length]);
    std::copy(samples, samples + used, table->samples.get());
    // Zeros pad the table to its whole length, so equal used samples and an equal length mean
    // equal tables.
    std::fill(table->samples.get() + used, table->samples.get() + length, 0.0f);
    table->integrals.reset(new float[TableIntegrals::cellSize * length]);
    TableIntegrals::compute(table->samples.get(), length, table->integrals.get());
    table->length = length;
    tables.emplace(key, Entry{table, used, length});
    return table;
}

size_t count()
{
    const std::lock_guard<std::mutex> lock(mutex);
    forgetExpired();
    return tables.size();
}
} // namespace SharedTables

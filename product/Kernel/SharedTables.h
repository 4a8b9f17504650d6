#pragma once
// Tables shared by every kernel of the process that loads the same samples: many instances with the
// same table hold and read one copy, so that their audio threads share its cache lines. Entries are
// immutable; one lives as long as a kernel holds it. Called on the threads that load tables, never on
// the audio thread.

#include <cstddef>
#include <memory>

// One table as the kernel reads it: its samples and the cells with the running integrals of its frames
// (TableIntegrals, two floats per sample), which the antialiased shaper reads.
struct SharedTable
{
    std::unique_ptr<float[]> samples, integrals; // integrals: TableIntegrals cells
    size_t length = 0;
};

namespace SharedTables
{
// The table made of samples[0, used) followed by zeros up to `length` samples (length >= used, whole
// frames), with its integrals.
std::shared_ptr<const SharedTable> get(const float* samples, size_t used, size_t length);
// The number of distinct tables alive, for tests.
size_t count();
} // namespace SharedTables

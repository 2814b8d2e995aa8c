/*
 * Keeps one atomic counter for the whole process, with relaxed order, since only the total is
 * read.
 */
#include "foundation/AllocationFailures.h"

#include <atomic>

namespace {

// The music thread allocates too.
std::atomic<unsigned long> failures(0);

}  // namespace

void AllocationFailures::note() {
    failures.fetch_add(1, std::memory_order_relaxed);
}

unsigned long AllocationFailures::count() {
    return failures.load(std::memory_order_relaxed);
}

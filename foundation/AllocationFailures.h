#pragma once

// The count of allocations the foundation's texts and containers asked for
// and did not get (malloc, calloc or realloc gave null for bytes wanted).
// Each of them goes on without the memory as it always has (a list of no
// slots, a null text), so a caller that must not go on with less than it
// read (the converter) compares the count before and after its work.
// Nothing else reads it; noting costs nothing unless an allocation failed.
class AllocationFailures {
public:
    // Called where an allocation of one byte or more gave null.
    static void note();
    // How many have been noted in the process so far.
    static unsigned long count();
};

/*
 * Builds every concatenating helper on one private join that mallocs a fresh buffer and copies the
 * two parts in order. Element counts pass through countOf and are scaled to bytes before the join.
 * compareIntArray and copyIntArray work in place and allocate nothing.
 */
#include "foundation/BinaryTools.h"

#include <cstdlib>
#include <cstring>

#include "foundation/AllocationFailures.h"

namespace {

// countOf(-3) is 0, so a negative count copies nothing instead of turning into a huge size_t once
// it is multiplied by sizeof.
size_t countOf(int n) {
    return n > 0 ? static_cast<size_t>(n) : 0;
}

// A new buffer of a's na bytes followed by b's nb bytes. Never a zero-byte
// allocation, so null always means out of memory.
void* join(const void* a, size_t na, const void* b, size_t nb) {
    size_t total = na + nb;
    char* joined = static_cast<char*>(malloc(total > 0 ? total : 1));
    if (joined == nullptr) {
        AllocationFailures::note();
        return nullptr;
    }
    if (na > 0) memcpy(joined, a, na);
    if (nb > 0) memcpy(joined + na, b, nb);
    return joined;
}

}  // namespace

// Unequal counts fail before any element is read, so arrays of different lengths are never walked;
// two counts of 0 give 1.
int BinaryTools::compareIntArray(const int* a, const int* b, int countA, int countB) {
    if (countA != countB) return 0;
    for (int i = 0; i < countA; ++i) {
        if (a[i] != b[i]) return 0;
    }
    return 1;
}

void BinaryTools::copyIntArray(const char* src, char* dst, int n) {
    if (n > 0) memcpy(dst, src, static_cast<size_t>(n));
}

char* BinaryTools::copyBufferToBuffer(const char* a, int na, const char* b, int nb) {
    return static_cast<char*>(join(a, countOf(na), b, countOf(nb)));
}

// The single float is copied through its address: a count of 2 gives 3 * sizeof(float) bytes with
// v at index 2.
float* BinaryTools::addFloatValueToArray(const float* values, int count, float v) {
    return static_cast<float*>(
        join(values, countOf(count) * sizeof(float), &v, sizeof(float)));
}

int* BinaryTools::addIntValueToArray(const int* values, int count, int v) {
    return static_cast<int*>(join(values, countOf(count) * sizeof(int), &v, sizeof(int)));
}

int* BinaryTools::addIntArrayToIntArray(const int* a, const int* b, int countA, int countB) {
    return static_cast<int*>(
        join(a, countOf(countA) * sizeof(int), b, countOf(countB) * sizeof(int)));
}

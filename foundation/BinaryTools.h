#pragma once

// Stateless array and buffer helpers. Every returned buffer is malloc'd and
// belongs to the caller (null when it cannot be allocated); the inputs are
// neither changed nor freed. A negative count counts as 0.
class BinaryTools {
public:
    BinaryTools() {}
    ~BinaryTools() {}

    // 1 when both arrays hold the same number of ints with the same values.
    int compareIntArray(const int* a, const int* b, int countA, int countB);
    // Copies n bytes (not ints) from src to dst.
    void copyIntArray(const char* src, char* dst, int n);
    // na + nb bytes: a's bytes, then b's.
    char* copyBufferToBuffer(const char* a, int na, const char* b, int nb);
    // count + 1 values: the count values, then v.
    float* addFloatValueToArray(const float* values, int count, float v);
    int* addIntValueToArray(const int* values, int count, int v);
    // countA + countB ints: a, then b.
    int* addIntArrayToIntArray(const int* a, const int* b, int countA, int countB);
};

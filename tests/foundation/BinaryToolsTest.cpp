/*
 * Checks the BinaryTools array helpers. compareIntArray returns 1 only when the lengths match and
 * every element is equal. The add and copy helpers return newly allocated arrays holding the first
 * input followed by the second one or by the new value, and the test releases them with free.
 */
#include "foundation/BinaryTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

TEST(BinaryToolsTest, CompareIntArray) {
    BinaryTools tools;
    const int a[] = {1, 2, 3};
    const int b[] = {1, 2, 3};
    const int c[] = {1, 2, 4};
    EXPECT_EQ(tools.compareIntArray(a, b, 3, 3), 1);
    EXPECT_EQ(tools.compareIntArray(a, c, 3, 3), 0);
    // A prefix is not equal.
    EXPECT_EQ(tools.compareIntArray(a, b, 2, 3), 0);
    // Two empty arrays compare equal even when both pointers are null.
    EXPECT_EQ(tools.compareIntArray(nullptr, nullptr, 0, 0), 1);
}

TEST(BinaryToolsTest, NewArraysJoinTheirInputs) {
    BinaryTools tools;
    const int a[] = {1, 2};
    const int b[] = {3, 4, 5};

    int* joined = tools.addIntArrayToIntArray(a, b, 2, 3);
    const int expectedJoin[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(memcmp(joined, expectedJoin, sizeof expectedJoin), 0);
    free(joined);

    int* grown = tools.addIntValueToArray(a, 2, 9);
    const int expectedGrown[] = {1, 2, 9};
    EXPECT_EQ(memcmp(grown, expectedGrown, sizeof expectedGrown), 0);
    free(grown);

    // A null array of length 0 yields a one-element array holding just the new value.
    int* first = tools.addIntValueToArray(nullptr, 0, 7);
    EXPECT_EQ(first[0], 7);
    free(first);

    const float f[] = {0.5f};
    float* floats = tools.addFloatValueToArray(f, 1, -1.0f);
    EXPECT_EQ(floats[0], 0.5f);
    EXPECT_EQ(floats[1], -1.0f);
    free(floats);

    char* bytes = tools.copyBufferToBuffer("ab", 2, "cde", 3);
    EXPECT_EQ(memcmp(bytes, "abcde", 5), 0);
    free(bytes);

    // copyIntArray counts bytes, not ints.
    int dst[2] = {0, 0};
    // A count of 4 bytes copies exactly one int, so dst[1] keeps its 0.
    tools.copyIntArray(reinterpret_cast<const char*>(b), reinterpret_cast<char*>(dst), 4);
    EXPECT_EQ(dst[0], 3);
    EXPECT_EQ(dst[1], 0);
}

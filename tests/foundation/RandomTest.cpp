#include "foundation/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

TEST(RandomTest, NoRangeGivesZero) {
    for (int n : {1, 0, -5, INT_MIN}) {
        for (int k = 0; k < 20; ++k) EXPECT_EQ(Random(n).value, 0) << "n " << n;
    }
}

TEST(RandomTest, ValuesStayBelowTheBound) {
    std::set<int> seen;
    for (int k = 0; k < 1000; ++k) {
        int v = Random(6).value;
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    // The generator really varies: every face of the die comes up.
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace

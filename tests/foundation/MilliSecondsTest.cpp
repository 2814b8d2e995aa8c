#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>

#include <climits>

#include "foundation/MilliSeconds.h"

namespace {

MilliSeconds reading(int seconds, int microseconds) {
    MilliSeconds m;
    m.seconds = seconds;
    m.microseconds = microseconds;
    m.milliseconds = MilliSeconds::toMilliseconds(seconds, microseconds);
    return m;
}

}  // namespace

// The reading lies between two readings of the wall clock taken around it,
// however long the test is held up between them.
TEST(MilliSeconds, AReadingMatchesTheWallClock) {
    struct timeval before;
    gettimeofday(&before, nullptr);
    MilliSeconds m;
    struct timeval after;
    gettimeofday(&after, nullptr);
    EXPECT_GE(m.microseconds, 0);
    EXPECT_LT(m.microseconds, 1000000);
    EXPECT_GE(m.seconds, static_cast<int>(before.tv_sec));
    EXPECT_LE(m.seconds, static_cast<int>(after.tv_sec));
    EXPECT_EQ(m.milliseconds, MilliSeconds::toMilliseconds(m.seconds, m.microseconds));
}

TEST(MilliSeconds, MillisecondsWrapOn32Bits) {
    // 2147483 s is the last whole second whose millisecond count fits an int.
    struct Case {
        int seconds;
        int microseconds;
        unsigned expected;  // as the unsigned 32-bit pattern
    };
    const Case cases[] = {
        {0, 0, 0u},
        {1, 999999, 1999u},
        {2147483, 647999, 2147483647u},
        {2147483, 648000, 2147483648u},
        {1236384000, 123456, 1236384000u * 1000u + 123u},  // 2009-03-07 UTC
        {INT_MAX, 999999, static_cast<unsigned>(INT_MAX) * 1000u + 999u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<unsigned>(MilliSeconds::toMilliseconds(c.seconds, c.microseconds)),
                  c.expected)
            << c.seconds << " s " << c.microseconds << " us";
    }
}

TEST(MilliSeconds, DifferenceAcrossTheWrapIsTheRealDistance) {
    struct Case {
        int laterSeconds, laterMicro, earlierSeconds, earlierMicro;
        long expected;
    };
    const Case cases[] = {
        {10, 200000, 9, 0, 1200},
        {9, 0, 10, 200000, 1200},  // absolute
        {2147483, 648010, 2147483, 647990, 1},  // 2^31 - 1 -> 2^31
        {2147483, 649000, 2147483, 646000, 3},
        {4294967, 295000, 4294967, 294000, 1},  // up to the 2^32 wrap
        {4294967, 300000, 4294967, 290000, 10}, // across the 2^32 wrap
        {1236384001, 200000, 1236384000, 0, 1200},
    };
    for (const Case& c : cases) {
        MilliSeconds later = reading(c.laterSeconds, c.laterMicro);
        MilliSeconds earlier = reading(c.earlierSeconds, c.earlierMicro);
        EXPECT_EQ(later.timeDifference(static_cast<long>(earlier.milliseconds)), c.expected)
            << c.laterSeconds << "." << c.laterMicro;
    }
}

// The difference is at least the sleep and at most what the wall clock
// measured around both readings, however long the sleep overran.
TEST(MilliSeconds, TwoReadingsAroundASleep) {
    struct timeval before;
    gettimeofday(&before, nullptr);
    MilliSeconds first;
    usleep(1200000);
    MilliSeconds second;
    struct timeval after;
    gettimeofday(&after, nullptr);
    long d = second.timeDifference(static_cast<long>(first.milliseconds));
    long around = (after.tv_sec - before.tv_sec) * 1000L + (after.tv_usec - before.tv_usec) / 1000L;
    EXPECT_GE(d, 1200);
    EXPECT_LE(d, around + 1);
}

TEST(MilliSeconds, DifferenceOfTwoReadings) {
    struct Case {
        int thisSeconds, thisMicro, otherSeconds, otherMicro;
        int seconds, microseconds;
    };
    const Case cases[] = {
        // Same second: the microseconds apart, whichever is larger.
        {100, 700, 100, 200, 0, 500},
        {100, 200, 100, 700, 0, 500},
        // Later reading called with the earlier one: whole seconds count 1000.
        {102, 300, 100, 900, 2, 2000 + 300 - 900},
        // Called on the earlier reading: the same result.
        {100, 900, 102, 300, 2, 2000 + 300 - 900},
        // No signed overflow for seconds far apart.
        {INT_MAX, 0, 0, 0, INT_MAX, static_cast<int>(static_cast<unsigned>(INT_MAX) * 1000u)},
    };
    for (const Case& c : cases) {
        MilliSeconds self = reading(c.thisSeconds, c.thisMicro);
        MilliSeconds other = reading(c.otherSeconds, c.otherMicro);
        int millisecondsBefore = self.milliseconds;
        MilliSeconds& result = self.timeDifference(other);
        EXPECT_EQ(&result, &self);
        EXPECT_EQ(self.seconds, c.seconds) << c.thisSeconds << " vs " << c.otherSeconds;
        EXPECT_EQ(self.microseconds, c.microseconds) << c.thisSeconds << " vs " << c.otherSeconds;
        EXPECT_EQ(self.milliseconds, millisecondsBefore);
    }
}

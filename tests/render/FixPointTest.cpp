/*
 * Checks FixPoint's 16.16 fixed-point helpers, where 65536 stands for 1.0, against hand-worked
 * values. The helpers cover splitting a value into integer and fraction parts, flooring,
 * multiplying, floor-dividing and converting from double. Each table row is passed through the
 * function under test, and its input is streamed into the failure message.
 */
#include "render/FixPoint.h"

#include <gtest/gtest.h>

#include <climits>

TEST(FixPointTest, ValueTable) {
    EXPECT_EQ(FixPoint::fp_max(), INT_MAX);
    EXPECT_EQ(FixPoint::fp_min(), INT_MIN);

    // Each row gives an input and its three expected parts. For example, -98304 is -1.5: integer
    // -1, fraction 32768 (0.5), floor -131072 (-2.0).
    const struct {
        int a, integer, fraction, floor;
    } cases[] = {
        {-98304, -1, 32768, -131072},  // -1.5
        {98304, 1, 32768, 65536},      // 1.5
        {-65536, -1, 0, -65536},
        {-1, 0, 1, -65536},
        {0, 0, 0, 0},
        {INT_MIN, -32768, 0, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixPoint::fp_integer(c.a), c.integer) << c.a;
        EXPECT_EQ(FixPoint::fp_fraction(c.a), c.fraction) << c.a;
        EXPECT_EQ(FixPoint::fp_floor(c.a), c.floor) << c.a;
    }
    // The double fraction keeps the sign, while fp_fraction gives 32768 for both.
    EXPECT_EQ(FixPoint::fp_fraction_double(-98304), -0.5);
    EXPECT_EQ(FixPoint::fp_fraction_double(98304), 0.5);
}

TEST(FixPointTest, ProductAndQuotient) {
    const struct {
        int a, b, product;
    } products[] = {
        {98304, 131072, 196608},    // 1.5 x 2.0
        {-98304, 131072, -196608},  {-98304, -131072, 196608},
        {1, 32768, 1},              // 2^-16 x 0.5 rounds up
        {INT_MIN, INT_MIN, 0},      // wraps without overflow
    };
    for (const auto& c : products) EXPECT_EQ(FixPoint::fp_multiply(c.a, c.b), c.product) << c.a << " x " << c.b;

    const struct {
        int a, b, quotient;
    } quotients[] = {
        {65536, 196608, 21845},   // 1.0 / 3.0, rounded down
        {-65536, 196608, -21845}, {196608, 65536, 196608},
        {327680, -131072, -163840},  // 5.0 / -2.0
        {0, 65536, 0},
    };
    for (const auto& c : quotients) EXPECT_EQ(FixPoint::fp_floor_div(c.a, c.b), c.quotient) << c.a << " / " << c.b;
}

TEST(FixPointTest, OutOfRangeInputsTerminateWithoutOverflow) {
    // A zero divisor gives fp_max even when the dividend is also zero.
    EXPECT_EQ(FixPoint::fp_floor_div(65536, 0), FixPoint::fp_max());
    EXPECT_EQ(FixPoint::fp_floor_div(0, 0), FixPoint::fp_max());
    // Beyond the usable range the value is meaningless, but it ends.
    FixPoint::fp_floor_div(INT_MIN, 1);
    FixPoint::fp_floor_div(INT_MAX, -1);
    // 40000.0 is above the largest integer part, 32767, so the result saturates.
    EXPECT_EQ(FixPoint::fp_fix(40000.0), FixPoint::fp_max());
    EXPECT_EQ(FixPoint::fp_fix(-1e12), FixPoint::fp_min());
}

TEST(FixPointTest, FixOfDouble) {
    EXPECT_EQ(FixPoint::fp_fix(-1.5), -98304);
    EXPECT_EQ(FixPoint::fp_fix(1.5), 98304);
    EXPECT_EQ(FixPoint::fp_fix(0.0), 0);
    // 2.99999 * 65536 is 196607.34, so 196607 is expected.
    EXPECT_EQ(FixPoint::fp_fix(2.99999), 131072 + 65535);  // fraction cut toward zero
    EXPECT_EQ(FixPoint::fp_fix(-0.00001), 0);
}

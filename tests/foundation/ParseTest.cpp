/*
 * Checks Parse's conversions between text and numbers against tables of inputs and expected
 * results. isItAInt and stringToInt run on one table, so acceptance and value are checked
 * together. stringToFloat is compared bit for bit with a local copy of its single-precision
 * accumulation. The writers return malloc'd text that the test frees, and they report its length
 * through an out-parameter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/Parse.h"

namespace {

struct IntCase {
    const char* text;
    int accepted;
    int value;
};

TEST(ParseTest, IsItAIntAndStringToIntAgreeOnTheAcceptedRange) {
    // Accepted magnitudes stop at 214748364, and one more is refused even with nine digits.
    // Leading zeros are refused except in 0 and -0, and the empty text and a lone minus are
    // accepted as 0. Any other byte, sign or space is refused and converts to 0.
    const IntCase cases[] = {
        {"0", 1, 0},
        {"-0", 1, 0},
        {"7", 1, 7},
        {"-123", 1, -123},
        {"214748364", 1, 214748364},
        {"-214748364", 1, -214748364},
        {"214748365", 0, 0},
        {"-214748365", 0, 0},
        {"999999999", 0, 0},
        {"100000000", 1, 100000000},
        {"2147483647", 0, 0},
        {"0000000001", 0, 0},
        {"007", 0, 0},
        {"-007", 0, 0},
        {"", 1, 0},
        {"-", 1, 0},
        {"+1", 0, 0},
        {" 1", 0, 0},
        {"1 ", 0, 0},
        {"12a", 0, 0},
        {"1.0", 0, 0},
        {"--1", 0, 0},
    };
    Parse parse;
    for (const IntCase& c : cases) {
        EXPECT_EQ(parse.isItAInt(c.text), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(parse.stringToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ParseTest, NullTextReadsAsEmpty) {
    Parse parse;
    EXPECT_EQ(parse.isItAInt(nullptr), 1);
    EXPECT_EQ(parse.stringToInt(nullptr), 0);
    EXPECT_EQ(parse.stringToFloat(nullptr), 0.0f);
}

// The conversion adds every byte by its distance from '0', single precision.
float accumulate(const char* text) {
    float sign = 1.0f;
    if (*text == '-') {
        sign = -1.0f;
        ++text;
    }
    float total = 0.0f;
    // Each byte is added and the total is then multiplied by ten, so after the last digit one
    // extra factor of ten remains, which the division below removes. For 12 the loop ends at 120.
    for (; *text && *text != '.'; ++text) total = (total + float(*text - '0')) * 10.0f;
    if (total != 0.0f) total /= 10.0f;
    float fraction = 0.0f;
    if (*text == '.') {
        float divisor = 10.0f;
        // Each byte after the point is divided by the next power of ten and added in single
        // precision, so rounding happens at the same steps the test expects of Parse.
        for (++text; *text; ++text, divisor *= 10.0f) fraction += float(*text - '0') / divisor;
    }
    return (total + fraction) * sign;
}

TEST(ParseTest, StringToFloatTable) {
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"1.5", 1.5f},   {"-2.25", -2.25f}, {"3.", 3.0f}, {".5", 0.5f},  {"0", 0.0f},
        {"", 0.0f},      {"-", 0.0f},       {"1e5", 0.0f}, {"e", 0.0f},  {"12.e", 0.0f},
        {"1E2", 312.0f}, {"-0.5", -0.5f},   {"100", 100.0f},
    };
    Parse parse;
    for (const Case& c : cases) EXPECT_FLOAT_EQ(parse.stringToFloat(c.text), c.expected) << c.text;

    // Without validation a second point counts as the digit value -2.
    EXPECT_NEAR(parse.stringToFloat("1.2.3"), 1.183f, 1e-6f);
    // The single-precision accumulation is reproduced bit for bit.
    for (const char* text : {"1.2.3", "0.1", "3.14159", "-123.456", "1060", "0.333333"}) {
        float got = parse.stringToFloat(text);
        float want = accumulate(text);
        // memcmp demands the same bits, which EXPECT_FLOAT_EQ, allowing a few units in the last
        // place, would not.
        EXPECT_EQ(memcmp(&got, &want, sizeof got), 0) << text;
    }
}

TEST(ParseTest, IntToStringCoversTheWholeIntRange) {
    struct Case {
        int value;
        bool minusZero;
        const char* text;
    };
    // The minus-zero flag changes only 0, written as -0, while a negative value gets one minus
    // either way.
    const Case cases[] = {
        {0, false, "0"},
        {0, true, "-0"},
        {-5, false, "-5"},
        {-5, true, "-5"},
        {7, false, "7"},
        {10, false, "10"},
        {100000000, false, "100000000"},
        {999999999, false, "999999999"},
        {1000000000, false, "1000000000"},
        {1234567890, false, "1234567890"},
        {INT_MAX, false, "2147483647"},
        {INT_MIN, false, "-2147483648"},
        {INT_MIN + 1, false, "-2147483647"},
    };
    Parse parse;
    for (const Case& c : cases) {
        int length = -1;
        char* text = parse.intToString(c.value, &length, c.minusZero);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(length, static_cast<int>(strlen(c.text)));
        free(text);
    }
    int length = 0;
    char* text = parse.intToString(42, &length);
    EXPECT_STREQ(text, "42");
    free(text);
}

TEST(ParseTest, FloatToStringKeepsAtMostFiveFractionDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Only values strictly between 0 and 1 produce text, starting with the point and cut after
    // five digits, so 0.123456 gives .12345. The value 0.000001 gives empty text, as do 0, 1.5 and
    // -0.5.
    const Case decimals[] = {
        {0.5f, ".50"}, {0.05f, ".050"}, {0.123456f, ".12345"}, {0.000001f, ""}, {0.0f, ""},
        {1.5f, ""},    {-0.5f, ""},
    };
    Parse parse;
    for (const Case& c : decimals) {
        int length = -1;
        char* text = parse.floatToStringDecimal(c.value, &length);
        EXPECT_STREQ(text, c.text) << c.value;
        EXPECT_EQ(length, static_cast<int>(strlen(c.text)));
        free(text);
    }
    const Case whole[] = {
        {2.5f, "2.50"}, {3.0f, "3"}, {-0.5f, "-0.50"}, {-3.0f, "-3"}, {0.0f, "0"}, {1e20f, "2147483520"},
    };
    for (const Case& c : whole) {
        int length = -1;
        char* text = parse.floatToString(c.value, &length);
        EXPECT_STREQ(text, c.text) << c.value;
        EXPECT_EQ(length, static_cast<int>(strlen(c.text)));
        free(text);
    }
}

TEST(ParseTest, AddIntToDecimalJoinsBothTexts) {
    Parse parse;
    int li = 2, ld = 3, length = 0;
    // Each part's length goes in by pointer, and the joined length comes out through length: 2 + 3
    // gives 5.
    char* text = parse.addIntToDecimal("12", &li, ".50", &ld, &length);
    EXPECT_STREQ(text, "12.50");
    EXPECT_EQ(length, 5);
    free(text);
}

}  // namespace

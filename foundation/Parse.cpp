/*
 * Converts between decimal text and int or float. isItAInt vets integer text before stringToInt
 * accumulates it. floatToString renders the integer part with intToString and the fraction with
 * floatToStringDecimal, then joins the two malloc'd pieces with addIntToDecimal and frees them.
 * Allocation failures are reported to AllocationFailures and give null.
 */
#include "foundation/Parse.h"

#include <cmath>
#include <cstdlib>

#include "foundation/AllocationFailures.h"
#include "foundation/StringTools.h"

namespace {

const char* orEmpty(const char* text) { return text ? text : ""; }

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

int Parse::isItAInt(const char* text) {
    text = orEmpty(text);
    const char* digits = text;
    bool negative = false;
    if (*digits == '-') {
        negative = true;
        ++digits;
    }
    int n = 0;
    while (digits[n] != 0) {
        if (!isDigit(static_cast<unsigned char>(digits[n]))) return 0;
        ++n;
    }
    // More than one digit starting with zero, as in "07", is rejected; "0" alone passes.
    if (n > 1 && digits[0] == '0') return 0;

    StringTools tools;
    if (negative) {
        if (tools.isStringValueLarger(text, n + 1, "-214748364", 10)) return 0;
    } else {
        if (tools.isStringValueLarger(digits, n, "214748364", 9)) return 0;
    }
    // Whatever the value check says, more than nine digits is refused.
    return n > 9 ? 0 : 1;
}

int Parse::stringToInt(const char* text) {
    if (!isItAInt(text)) return 0;
    text = orEmpty(text);
    bool negative = false;
    if (*text == '-') {
        negative = true;
        ++text;
    }
    // The accepted range keeps (value + digit) * 10 below INT_MAX.
    int value = 0;
    // Each digit is added before the multiply, so the total runs ten times high. For "42":
    // (0+4)*10=40, then (40+2)*10=420, and the division below gives 42.
    for (; *text != 0; ++text) value = (value + (*text - '0')) * 10;
    value /= 10;
    return negative ? -value : value;
}

float Parse::stringToFloat(const char* text) {
    text = orEmpty(text);
    for (const char* p = text; *p != 0; ++p) {
        if (*p == 'e') return 0.0f;
    }
    float sign = 1.0f;
    if (*text == '-') {
        sign = -1.0f;
        ++text;
    }
    // Every byte counts by its distance from '0'; nothing is rejected.
    float total = 0.0f;
    // Same ten-times-high accumulation as stringToInt: "12" gives 120, then 12.0. The division is
    // skipped for zero, where it would change nothing.
    for (; *text != 0 && *text != '.'; ++text) {
        total = (total + static_cast<float>(static_cast<unsigned char>(*text) - '0')) * 10.0f;
    }
    if (total != 0.0f) total /= 10.0f;

    float fraction = 0.0f;
    if (*text == '.') {
        float divisor = 10.0f;
        for (++text; *text != 0; ++text) {
            // Each fraction digit is scaled by the next power of ten: ".25" adds 0.2, then 0.05.
            fraction += static_cast<float>(static_cast<unsigned char>(*text) - '0') / divisor;
            divisor *= 10.0f;
        }
    }
    return (total + fraction) * sign;
}

char* Parse::intToString(int value, int* length) { return intToString(value, length, false); }

char* Parse::intToString(int value, int* length, bool minusZero) {
    // Room for a sign, ten digits and the NUL.
    char* text = static_cast<char*>(malloc(13));
    if (text == nullptr) {
        AllocationFailures::note();
        return nullptr;
    }
    int at = 0;
    // Zero is handled apart because the digit loop skips leading zeros and would write nothing.
    // minusZero lets floatToString keep the sign of values in (-1, 0).
    if (value == 0) {
        if (minusZero) text[at++] = '-';
        text[at++] = '0';
        text[at] = 0;
        *length = at;
        return text;
    }
    // Work on the unsigned magnitude so the most negative int converts too.
    unsigned int magnitude = static_cast<unsigned int>(value);
    if (value < 0) {
        text[at++] = '-';
        // Negation modulo 2^32: for -5 the cast gives 4294967291, and 0u minus that is 5.
        magnitude = 0u - magnitude;
    }
    bool started = false;
    // Divisors run from 10^9 down to 1, enough for any magnitude; zero digits before the first
    // non-zero one are skipped.
    for (unsigned int divisor = 1000000000u; divisor > 0; divisor /= 10) {
        unsigned int digit = magnitude / divisor;
        magnitude %= divisor;
        if (digit == 0 && !started) continue;
        started = true;
        text[at++] = static_cast<char>('0' + digit);
    }
    text[at] = 0;
    *length = at;
    return text;
}

char* Parse::floatToStringDecimal(float fraction, int* length) {
    char* text = static_cast<char*>(malloc(12));
    if (text == nullptr) {
        AllocationFailures::note();
        return nullptr;
    }
    text[0] = 0;
    *length = 0;
    // Only a fraction in (0, 1) has digits to write; anything else (including
    // NaN) would turn into non-digit characters.
    if (!(fraction > 0.0f && fraction < 1.0f)) return text;

    int at = 0;
    text[at++] = '.';
    bool seenNonZero = false;
    // For 0.25: 2.5 gives digit 2, leaving 0.5; 5.0 gives 5, leaving 0; the next 0 writes '0' and
    // stops, leaving ".250".
    for (int i = 0; i < 5; ++i) {
        fraction *= 10.0f;
        float d = std::floor(fraction);
        if (d != 0.0f) {
            int digit = static_cast<int>(d);
            // The clamp keeps the character a digit even if rounding drives the product to 10 or
            // more.
            if (digit > 9) digit = 9;
            text[at++] = static_cast<char>('0' + digit);
            seenNonZero = true;
            fraction -= d;
        } else {
            text[at++] = '0';
            if (seenNonZero) break;
        }
    }
    // All five digits zero, as for 0.000001, leaves the text empty rather than ".00000".
    if (!seenNonZero) at = 0;
    text[at] = 0;
    *length = at;
    return text;
}

char* Parse::floatToString(float value, int* length) {
    // Values outside the int range keep their saturated integer part and no
    // fraction, instead of an undefined float-to-int conversion.
    const float limit = 2147483520.0f;  // largest float below 2^31
    int intLength = 0;
    int decimalLength = 0;
    char* intText;
    float fraction;
    if (value >= 0.0f) {
        float i = std::floor(value);
        if (i > limit) i = limit;
        // For 3.75 the floor gives the text "3" and the fraction 0.75.
        intText = intToString(static_cast<int>(i), &intLength);
        fraction = value - i;
    } else if (value < 0.0f) {
        // Ceiling toward zero: -3.75 gives "-3" and the fraction 0.75, while -0.25 gives "-0", so
        // the sign survives.
        float i = std::ceil(value);
        if (i < -limit) i = -limit;
        intText = intToString(static_cast<int>(i), &intLength, true);
        fraction = i - value;
    } else {  // NaN
        intText = intToString(0, &intLength);
        fraction = 0.0f;
    }
    char* decimalText = floatToStringDecimal(fraction, &decimalLength);
    char* result = nullptr;
    // If either piece failed to allocate, result stays null. free does nothing on null, so both
    // frees below run unconditionally.
    if (intText != nullptr && decimalText != nullptr) {
        result = addIntToDecimal(intText, &intLength, decimalText, &decimalLength, length);
    }
    free(intText);
    free(decimalText);
    return result;
}

char* Parse::addIntToDecimal(const char* intText, int* intLength, const char* decimalText,
                             int* decimalLength, int* length) {
    int li = *intLength > 0 ? *intLength : 0;
    int ld = *decimalLength > 0 ? *decimalLength : 0;
    // The byte past both texts is for the terminating NUL.
    char* text = static_cast<char*>(malloc(static_cast<size_t>(li) + ld + 1));
    if (text == nullptr) {
        AllocationFailures::note();
        return nullptr;
    }
    StringTools tools;
    tools.copyString(intText, li, text);
    tools.copyString(decimalText, ld, text + li);
    *length = li + ld;
    return text;
}

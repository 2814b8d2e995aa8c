#pragma once

// Decimal text to int and float and back. Holds no state; embedded as a member
// of the classes that convert numbers. A null text reads as the empty text.
class Parse {
public:
    Parse() {}
    ~Parse() {}

    // 1 when the text is a decimal integer in -214748364..214748364 with no
    // leading zeros; the empty text and a lone "-" are accepted.
    int isItAInt(const char* text);
    // The value of an accepted text, else 0.
    int stringToInt(const char* text);
    // Single-precision value; any lower-case 'e' gives 0, nothing is validated.
    float stringToFloat(const char* text);

    // New malloc'd buffer with the decimal text; *length = its characters.
    char* intToString(int value, int* length);
    // As above; zero gives "-0" when minusZero is true.
    char* intToString(int value, int* length, bool minusZero);
    // New 12-byte buffer with at most five fraction digits of a value in [0, 1).
    char* floatToStringDecimal(float fraction, int* length);
    // New buffer with the integer text followed by the fraction digits.
    char* floatToString(float value, int* length);
    // New buffer: intText's *intLength bytes then decimalText with its NUL.
    char* addIntToDecimal(const char* intText, int* intLength, const char* decimalText,
                          int* decimalLength, int* length);
};

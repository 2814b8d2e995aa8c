#pragma once

class String;

// Console output of the whole engine, on the standard output stream. A null
// text (or a String holding no text) writes nothing, not even the line end;
// every println flushes.
class System {
public:
    System() {}
    ~System() {}

    static void print(char value);
    static void println(char value);
    static void print(unsigned char value);
    static void println(unsigned char value);
    static void print(short value);
    static void println(short value);
    static void print(unsigned short value);
    static void println(unsigned short value);
    static void print(int value);
    static void println(int value);
    // Widened to double in the stream's default format (six significant
    // digits, exponent form for large and small values).
    static void print(float value);
    static void println(float value);
    static void print(const char* text);
    static void println(const char* text);
    static void print(const unsigned char* text);
    static void println(const unsigned char* text);
    static void print(const String& text);
    static void println(const String& text);
    static void print(const String* text);
    static void println(const String* text);
};

/*
 * Writes numbers and texts to std::cout. Each println goes through the matching print and then
 * endLine, which adds a newline and flushes.
 */
#include "foundation/System.h"

#include <iostream>

#include "foundation/String.h"

namespace {

void endLine() { std::cout << '\n' << std::flush; }

}  // namespace

void System::print(char value) { std::cout << value; }

void System::println(char value) {
    print(value);
    endLine();
}

// Written as the character itself, not as its number, like the char form.
void System::print(unsigned char value) { std::cout << static_cast<char>(value); }

void System::println(unsigned char value) {
    print(value);
    endLine();
}

// short and unsigned short are written as decimal numbers; only the char forms write characters.
void System::print(short value) { std::cout << value; }

void System::println(short value) {
    print(value);
    endLine();
}

void System::print(unsigned short value) { std::cout << value; }

void System::println(unsigned short value) {
    print(value);
    endLine();
}

void System::print(int value) { std::cout << value; }

void System::println(int value) {
    print(value);
    endLine();
}

void System::print(float value) { std::cout << static_cast<double>(value); }

void System::println(float value) {
    print(value);
    endLine();
}

void System::print(const char* text) {
    if (text != nullptr) std::cout << text;
}

void System::println(const char* text) {
    if (text == nullptr) return;
    print(text);
    endLine();
}

// Reinterpreted as char text, so the null rule of the char overloads applies.
void System::print(const unsigned char* text) {
    print(reinterpret_cast<const char*>(text));
}

void System::println(const unsigned char* text) {
    println(reinterpret_cast<const char*>(text));
}

// Passes the String's data pointer to the text overloads, which handle the null case.
void System::print(const String& text) { print(text.data); }

void System::println(const String& text) { println(text.data); }

void System::print(const String* text) {
    if (text != nullptr) print(text->data);
}

void System::println(const String* text) {
    if (text != nullptr) println(text->data);
}

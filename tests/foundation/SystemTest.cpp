/*
 * Checks System::print and println at the file-descriptor level. Descriptor 1 is redirected to a
 * temporary file, so the test sees the bytes that actually arrive, whatever buffering is in use.
 * Floats follow the default iostream formatting of six significant digits. Null texts and
 * null-form Strings print nothing, and println adds no newline for them, while an empty C text or
 * an allocated empty String gives a lone newline.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

#include "foundation/String.h"
#include "foundation/System.h"

namespace {

// Runs write with the process's standard output redirected to a temporary
// file and returns the bytes that reached the descriptor.
std::string captureStdout(const std::function<void()>& write) {
    char path[] = "/tmp/systemtest-XXXXXX";
    int file = mkstemp(path);
    if (file < 0) return "<mkstemp failed>";
    // Flushing both the C++ and C streams first keeps earlier buffered output out of the capture.
    std::cout.flush();
    fflush(stdout);
    // The saved copy of the real stdout is what restores it afterwards.
    int saved = dup(1);
    dup2(file, 1);

    write();

    // A second flush pushes anything still buffered into the file before descriptor 1 points back.
    std::cout.flush();
    fflush(stdout);
    dup2(saved, 1);
    close(saved);

    std::string out;
    // The writes left the shared offset at the end, so it is rewound before reading.
    lseek(file, 0, SEEK_SET);
    char chunk[256];
    ssize_t n;
    while ((n = read(file, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<size_t>(n));
    close(file);
    unlink(path);
    return out;
}

}  // namespace

TEST(System, PrintsValuesByteForByte) {
    struct Case {
        const char* name;
        std::function<void()> write;
        std::string expected;
    };
    const char* nullText = nullptr;
    const unsigned char* nullBytes = nullptr;
    const String* nullString = nullptr;
    String text("abc");
    String nullForm;
    String emptyForm("");
    // The trailing 0 ends the unsigned char text, so only "uc" is printed.
    const unsigned char bytes[] = {'u', 'c', 0};

    // Lambdas capture locals by reference, which works because every case runs inside this scope.
    const Case cases[] = {
        {"char 65", [] { System::print(static_cast<char>(65)); }, "A"},
        {"unsigned char 66", [] { System::print(static_cast<unsigned char>(66)); }, "B"},
        {"short -2", [] { System::print(static_cast<short>(-2)); }, "-2"},
        {"unsigned short", [] { System::print(static_cast<unsigned short>(65535)); }, "65535"},
        {"int", [] { System::print(-123456); }, "-123456"},
        {"float 1.5", [] { System::print(1.5f); }, "1.5"},
        {"float 1234567", [] { System::print(1234567.0f); }, "1.23457e+06"},
        {"float 0.0001", [] { System::print(0.0001f); }, "0.0001"},
        {"char*", [] { System::print("text"); }, "text"},
        {"unsigned char*", [&] { System::print(bytes); }, "uc"},
        {"String&", [&] { System::print(text); }, "abc"},
        {"String*", [&] { System::print(&text); }, "abc"},
        {"null char*", [&] { System::print(nullText); }, ""},
        {"null String*", [&] { System::print(nullString); }, ""},
        {"null-form String", [&] { System::print(nullForm); }, ""},

        {"println char", [] { System::println(static_cast<char>(65)); }, "A\n"},
        {"println unsigned char", [] { System::println(static_cast<unsigned char>(66)); }, "B\n"},
        {"println short", [] { System::println(static_cast<short>(-2)); }, "-2\n"},
        {"println unsigned short", [] { System::println(static_cast<unsigned short>(7)); }, "7\n"},
        {"println int", [] { System::println(0); }, "0\n"},
        {"println float", [] { System::println(-0.25f); }, "-0.25\n"},
        {"println char*", [] { System::println("line"); }, "line\n"},
        {"println empty char*", [] { System::println(""); }, "\n"},
        {"println unsigned char*", [&] { System::println(bytes); }, "uc\n"},
        {"println String&", [&] { System::println(text); }, "abc\n"},
        {"println String*", [&] { System::println(&text); }, "abc\n"},
        {"println allocated-empty String", [&] { System::println(emptyForm); }, "\n"},
        {"println null char*", [&] { System::println(nullText); }, ""},
        {"println null unsigned char*", [&] { System::println(nullBytes); }, ""},
        {"println null String*", [&] { System::println(nullString); }, ""},
        {"println null-form String", [&] { System::println(nullForm); }, ""},
        {"println null-form String*", [&] { System::println(&nullForm); }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(captureStdout(c.write), c.expected) << c.name;
}

// println flushes: its bytes reach the descriptor without any further flush.
TEST(System, PrintlnFlushesTheStream) {
    char path[] = "/tmp/systemflush-XXXXXX";
    int file = mkstemp(path);
    ASSERT_GE(file, 0);
    std::cout.flush();
    int saved = dup(1);
    dup2(file, 1);

    System::print("a");
    System::println("b");
    // The size is taken before any explicit flush. A size of 3 ("a", "b", newline) shows that
    // println also pushes out what print left buffered.
    off_t size = lseek(file, 0, SEEK_END);

    dup2(saved, 1);
    close(saved);
    close(file);
    unlink(path);
    EXPECT_EQ(size, 3);
}

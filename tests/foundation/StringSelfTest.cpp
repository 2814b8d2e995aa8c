/*
 * Checks the string self-test program by running it inside a chosen working directory and
 * comparing everything it prints. The program reads data/firstFormData.txt relative to that
 * directory, so each writeData call in the temporary directory sets up the next case.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/StringTest.h"
#include "support/TempDirTest.h"

namespace {

// Runs the self-test with dir as the working directory and returns what it printed.
std::string runIn(const std::string& dir) {
    char previous[4096];
    if (getcwd(previous, sizeof previous) == nullptr) return "<no cwd>";
    if (chdir(dir.c_str()) != 0) return "<no dir>";
    testing::internal::CaptureStdout();
    StringTest test;
    test.run();
    std::string printed = testing::internal::GetCapturedStdout();
    // The old directory is restored before returning, so later tests do not run inside the fixture
    // or temporary directory.
    if (chdir(previous) != 0) return "<cannot return>";
    return printed;
}

class StringSelfTest : public TempDirTest {
protected:
    void writeData(const std::string& text) { write("data/firstFormData.txt", text); }
};

TEST_F(StringSelfTest, PrintsTheWordsLastFirstWithTheirFirstCharacters) {
    EXPECT_EQ(runIn(std::string(DEMOPLAYER_FIXTURES) + "/selftest"), "t\ntwo\no\none\n2\n");
    writeData("one two");
    EXPECT_EQ(runIn(dir), "t\ntwo\no\none\n2\n");
    // A quoted phrase counts as one word. The character printed for it is the quote, while the
    // word itself is printed without quotes, and CR LF separates words like spaces do.
    writeData("  \"first word\"\r\nlast ");
    EXPECT_EQ(runIn(dir), "l\nlast\n\"\nfirst word\n2\n");
}

TEST_F(StringSelfTest, MissingOrEmptyFilePrintsZero) {
    EXPECT_EQ(runIn(dir), "0\n");
    writeData(" \r\n ");
    EXPECT_EQ(runIn(dir), "0\n");
}

}  // namespace

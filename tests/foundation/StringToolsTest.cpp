/*
 * Pins down the StringTools C-string helpers case by case, including how each one treats null,
 * empty and partial input. Several helpers take sizes that include the terminating NUL and others
 * take plain lengths, so each group states which convention its calls use. Results returned as new
 * buffers are released with free, so those helpers must allocate in a way that free accepts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "foundation/StringTools.h"

namespace {

// Each cut gets its own heap copy, because the cuts take over the text they are given.
char* dup(const char* text) { return strdup(text); }

TEST(StringToolsTest, EqualityAndPartialEquality) {
    StringTools tools;
    // A result of 1 means equal. Two nulls are equal, but null and "" are not, and case matters.
    EXPECT_EQ(tools.compareString(nullptr, nullptr), 1);
    EXPECT_EQ(tools.compareString(nullptr, ""), 0);
    EXPECT_EQ(tools.compareString("", nullptr), 0);
    EXPECT_EQ(tools.compareString("", ""), 1);
    EXPECT_EQ(tools.compareString("abc", "abc"), 1);
    EXPECT_EQ(tools.compareString("abc", "abd"), 0);
    EXPECT_EQ(tools.compareString("abc", "ab"), 0);
    EXPECT_EQ(tools.compareString("Abc", "abc"), 0);

    // Only the given number of bytes is compared, and unequal counts give 0 even when one text is
    // a prefix of the other. Zero counts match for non-null texts, but a null text still gives 0.
    EXPECT_EQ(tools.compareString("abc", 2, "abd", 2), 1);
    EXPECT_EQ(tools.compareString("abc", 3, "abd", 3), 0);
    EXPECT_EQ(tools.compareString("abc", 3, "abc", 2), 0);
    EXPECT_EQ(tools.compareString("x", 0, "y", 0), 1);
    EXPECT_EQ(tools.compareString(nullptr, 0, "y", 0), 0);

    // Sizes count the NUL: b begins with a's characters.
    EXPECT_EQ(tools.compareStringAPart("data/", 6, "data/x.lws", 11), 1);
    EXPECT_EQ(tools.compareStringAPart("data/", 6, "dat", 4), 0);
    EXPECT_EQ(tools.compareStringAPart("data/", 6, "date/x", 7), 0);
    // A size of 1 is just the NUL, so "" is a prefix of any non-null text.
    EXPECT_EQ(tools.compareStringAPart("", 1, "x", 2), 1);
    EXPECT_EQ(tools.compareStringAPart(nullptr, 1, "x", 2), 0);
}

TEST(StringToolsTest, SizesAndCopies) {
    StringTools tools;
    EXPECT_EQ(tools.sizeOfString("abc"), 4);
    EXPECT_EQ(tools.sizeOfString(""), 1);
    EXPECT_EQ(tools.sizeOfString(nullptr), 0);
    const char text[16] = "abcdef";
    // The count runs from the start to the end pointer or the NUL, whichever comes first, and adds
    // one. For example, text+3 gives 3+1=4, text+12 stops at the NUL after 6 characters and gives
    // 7, and a reversed or null end gives 1.
    EXPECT_EQ(tools.sizeOfString(text, text + 3), 4);
    EXPECT_EQ(tools.sizeOfString(text, text + 12), 7);
    EXPECT_EQ(tools.sizeOfString(text + 3, text), 1);
    EXPECT_EQ(tools.sizeOfString(text, nullptr), 1);
    // These variants leave out the NUL; null and "" both give 0.
    EXPECT_EQ(tools.sizeOfStringWithOutEndNULL("abc"), 3);
    EXPECT_EQ(tools.sizeOfStringWithOutEndNull(nullptr), 0);
    EXPECT_EQ(tools.sizeOfStringWithOutEndNull(""), 0);

    char buffer[8];
    // Filling with 'x' means a copy that did not write its terminator would fail the string check.
    memset(buffer, 'x', sizeof buffer);
    tools.copyString("abc", buffer);
    EXPECT_STREQ(buffer, "abc");
    // Copying null writes an empty text, not nothing.
    tools.copyString(nullptr, buffer);
    EXPECT_STREQ(buffer, "");
    memset(buffer, 'x', sizeof buffer);
    // The counted form copies that many characters and then terminates.
    tools.copyString("abcdef", 2, buffer);
    EXPECT_STREQ(buffer, "ab");
    tools.copyString("abcdef", 0, buffer);
    EXPECT_STREQ(buffer, "");
}

TEST(StringToolsTest, ByteOrderAndValueOrder) {
    struct Case {
        const char* a;
        const char* b;
        int smaller;       // isStringSmaller(a, b): 1 when a sorts after or equals b
        int valueSmaller;  // isStringValueSmaller(a, b): strictly smaller by length, then bytes
    };
    // A byte above 127 sorts after "a", so bytes compare as unsigned. In value order the shorter
    // text is smaller, which is why "9" is value-smaller than "12" but not byte-smaller.
    const Case cases[] = {
        {"abc", "abc", 1, 0}, {"ab", "abc", 0, 1}, {"abc", "ab", 1, 0}, {"b", "ab", 1, 1},
        {"ab", "b", 0, 0},    {"12", "9", 0, 0},   {"9", "12", 1, 1},   {"", "", 1, 0},
        {"a", "b", 0, 1},     {"b", "a", 1, 0},    {"\xe9", "a", 1, 0},
    };
    StringTools tools;
    for (const Case& c : cases) {
        int la = static_cast<int>(strlen(c.a));
        int lb = static_cast<int>(strlen(c.b));
        EXPECT_EQ(tools.isStringSmaller(c.a, la, c.b, lb), c.smaller) << c.a << " vs " << c.b;
        // Each Larger call takes the pair swapped and must agree with its Smaller counterpart.
        EXPECT_EQ(tools.isStringLarger(c.b, lb, c.a, la), c.smaller) << c.a << " vs " << c.b;
        EXPECT_EQ(tools.isStringValueSmaller(c.a, la, c.b, lb), c.valueSmaller) << c.a << " vs " << c.b;
        EXPECT_EQ(tools.isStringValueLarger(c.b, lb, c.a, la), c.valueSmaller) << c.a << " vs " << c.b;
    }
}

TEST(StringToolsTest, FindAndCheckEnds) {
    StringTools tools;
    EXPECT_EQ(tools.backFind("a/b/c", '/'), 3);
    EXPECT_EQ(tools.forwardFind("a/b/c", '/'), 1);
    EXPECT_EQ(tools.backFind("abc", '/'), -1);
    EXPECT_EQ(tools.forwardFind("abc", '/'), -1);
    // Indices count from 0. Searching for 0 backward finds the terminator at index 3, while
    // searching forward never does.
    EXPECT_EQ(tools.backFind("abc", 0), 3);
    EXPECT_EQ(tools.forwardFind("abc", 0), -1);
    EXPECT_EQ(tools.forwardFind("", 'a'), -1);
    EXPECT_EQ(tools.backFind(nullptr, 'a'), -1);
    EXPECT_EQ(tools.forwardFind(nullptr, 'a'), -1);

    // These take lengths without the NUL; a pattern longer than the text gives 0.
    EXPECT_EQ(tools.checkBack("x.rgb", 5, ".rgb", 4), 1);
    EXPECT_EQ(tools.checkBack("x.rgc", 5, ".rgb", 4), 0);
    EXPECT_EQ(tools.checkBack("gb", 2, ".rgb", 4), 0);
    EXPECT_EQ(tools.checkFront("abc", 3, "ab", 2), 1);
    EXPECT_EQ(tools.checkFront("ab", 2, "abc", 3), 0);
    EXPECT_EQ(tools.checkFront("xbc", 3, "ab", 2), 0);
}

TEST(StringToolsTest, JoinCopiesBothTexts) {
    StringTools tools;
    // Both forms return a fresh buffer that the caller frees, and a null side acts as empty.
    char* joined = tools.addStringTwoString("ab", 2, "cd", 2);
    EXPECT_STREQ(joined, "abcd");
    free(joined);
    joined = tools.addStringTwoString("data/Scene/", "intro");
    EXPECT_STREQ(joined, "data/Scene/intro");
    free(joined);
    joined = tools.addStringTwoString(nullptr, "x");
    EXPECT_STREQ(joined, "x");
    free(joined);
    joined = tools.addStringTwoString("x", nullptr);
    EXPECT_STREQ(joined, "x");
    free(joined);
}

TEST(StringToolsTest, MoveBackShiftsTheTailAndEndsIt) {
    StringTools tools;
    char buffer[] = "a/b/../c";
    // The 9 and the 4 are the full buffer sizes including the NUL. The first call removes "/b/..",
    // leaving "a/c"; the second leaves the text as it was.
    tools.moveBack(buffer, 1, 5, 9);
    EXPECT_STREQ(buffer, "a/c");
    char unchanged[] = "abc";
    tools.moveBack(unchanged, 0, 3, 4);
    EXPECT_STREQ(unchanged, "abc");
}

TEST(StringToolsTest, PathUnderDirectoryAfterResolvingDotDotSteps) {
    struct Case {
        const char* path;
        const char* dir;
        int under;
    };
    const Case cases[] = {
        {"data/x.lws", "data/", 1},       {"data/a/../x", "data/", 1}, {"a/b/../c", "a/c", 1},
        {"a/../c", "c", 1},               {"../c", "c", 1},            {"data/../x", "data/", 0},
        {"data/a/../../x", "data/", 0},   {"/data/x", "data/", 1},     {"other/x", "data/", 0},
        {"a/b/c/../../d", "a/d", 1},
    };
    StringTools tools;
    for (const Case& c : cases) {
        int pl = static_cast<int>(strlen(c.path));
        int dl = static_cast<int>(strlen(c.dir));
        // A result of 1 means that, once each ".." has removed the step before it, the path begins
        // with dir. A leading "..", or a leading "/", still counts as under, as "../c" and
        // "/data/x" show.
        EXPECT_EQ(tools.theFilePathIsNotUnder(c.path, pl, c.dir, dl), c.under) << c.path << " under " << c.dir;
    }
}

TEST(StringToolsTest, CutsTakeOverTheirInput) {
    struct Case {
        const char* text;
        char ch;
        const char* back;         // cutTheBack: after the last ch
        const char* begin;        // cutTheBegining: before the last ch
        const char* forwardBack;  // seekForwardAndCutTheBack: after the first ch
        const char* forwardBegin; // seekForwardAndCutTheBegining: before the first ch
    };
    // No ch, or nothing after the cut point, gives null. Nothing before the cut point gives an
    // empty text, as "/x" shows.
    const Case cases[] = {
        {"dir/file", '/', "file", "dir", "file", "dir"},
        {"dir/", '/', nullptr, "dir", nullptr, "dir"},
        {"file", '/', nullptr, nullptr, nullptr, nullptr},
        {"file.lwo", '.', "lwo", "file", "lwo", "file"},
        {"a.b.c", '.', "c", "a.b", "b.c", "a"},
        {"/x", '/', "x", "", "x", ""},
        {"", '/', nullptr, nullptr, nullptr, nullptr},
    };
    using Cut = char* (StringTools::*)(char*, int*, char);
    const Cut cuts[] = {&StringTools::cutTheBack, &StringTools::cutTheBegining,
                        &StringTools::seekForwardAndCutTheBack, &StringTools::seekForwardAndCutTheBegining};
    StringTools tools;
    for (const Case& c : cases) {
        const char* expected[] = {c.back, c.begin, c.forwardBack, c.forwardBegin};
        for (int k = 0; k < 4; ++k) {
            // Starting len at 99 makes a cut that returns null prove it reset the length to 0.
            int len = 99;
            // Run under the sanitizers, a cut that frees its input twice or
            // returns freed memory fails here.
            char* result = (tools.*cuts[k])(dup(c.text), &len, c.ch);
            if (expected[k] == nullptr) {
                EXPECT_EQ(result, nullptr) << c.text << " cut " << k;
                EXPECT_EQ(len, 0);
            } else {
                ASSERT_NE(result, nullptr) << c.text << " cut " << k;
                EXPECT_STREQ(result, expected[k]) << c.text << " cut " << k;
                EXPECT_EQ(len, static_cast<int>(strlen(expected[k])));
            }
            // Only the result is freed here, never the copy that was passed in, so a cut must hand
            // its input back or release it.
            free(result);
        }
    }
    // A null input gives null and leaves len at its old value of 5.
    int len = 5;
    EXPECT_EQ(tools.cutTheBack(nullptr, &len, '/'), nullptr);
    EXPECT_EQ(tools.cutTheBegining(nullptr, &len, '/'), nullptr);
    EXPECT_EQ(len, 5);
}

}  // namespace

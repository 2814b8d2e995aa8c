/*
 * Checks StringInput, which holds a text buffer and splits it into words. Space, tab, CR and LF
 * separate the words, and double quotes group a word. Scanning runs forwards from the start, or
 * backwards from the end after resetBackScanWord. Most cases call scanWord until getScanWordStatus
 * drops to 0 and compare the "word:status" steps, so each expectation pins both the word and
 * whether more text follows it. Other tests cover counting rows on CR, the report for the first
 * word of a row, the single reusable word buffer, cutting and replacing the held text, the
 * nibble-swap crypt, and the read and write statuses.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Binary.h"
#include "foundation/String.h"
#include "foundation/StringInput.h"
#include "support/TempDirTest.h"

namespace {

// Maps a null word to "<null>", so an absent word never equals any text.
std::string show(const char* word) { return word == nullptr ? "<null>" : word; }

// Every scan until the status drops to 0, as "word:status" steps.
std::string scanSteps(StringInput& input, bool backwards = false) {
    std::string steps;
    // The cap of 50 scans ends the loop even if a scanner never drops its status to 0.
    for (int guard = 0; guard < 50; ++guard) {
        char* word = input.scanWord(backwards);
        if (!steps.empty()) steps += ' ';
        // The status is read after each scan because it describes what follows the word just
        // returned.
        steps += show(word) + ":" + std::to_string(input.getScanWordStatus());
        if (input.getScanWordStatus() == 0) break;
    }
    return steps;
}

std::string scanText(const std::string& text) {
    StringInput input;
    // Passes the length, so texts holding NUL bytes are loaded whole rather than cut at the first
    // NUL.
    input.setInternBuffer(text.data(), static_cast<int>(text.size()));
    return scanSteps(input);
}

// TempDirTest supplies path, put and contents for the file tests.
class StringInputFiles : public TempDirTest {
protected:
};

TEST(StringInputScan, WordsQuotesAndTheEndOfTheText) {
    struct Case {
        std::string text;
        const char* steps;
    };
    // When the text ends right after a word, that word comes with status 0. Trailing space instead
    // gives status 1 and then a null scan with 0. An unclosed quote takes the rest of the text ("b
    // c") with status 0. A quote inside a word stays part of it. A quoted word glued to letters
    // splits into two words ("ab", "cd").
    const Case cases[] = {
        // The last word is taken, but the status says nothing follows it.
        {"a b", "a:1 b:0"},
        {"a b\n", "a:1 b:1 <null>:0"},
        {"a\tb\r\nc\r", "a:1 b:1 c:1 <null>:0"},
        {" \t\r\n ", "<null>:0"},
        {"", "<null>:0"},
        {"\"x y\" z ", "x y:1 z:1 <null>:0"},
        {"\"x\r\ny\" ", "x\r\ny:1 <null>:0"},
        // An empty quoted word is null with the status still 1.
        {"a \"\" b ", "a:1 <null>:1 b:1 <null>:0"},
        {"\"\"", "<null>:0"},
        // A lone quote at the end is null and ends the scan.
        {"a \"", "a:1 <null>:0"},
        {"a \"b c", "a:1 b c:0"},
        {"a\"b c ", "a\"b:1 c:1 <null>:0"},
        {"\"ab\"cd ", "ab:1 cd:1 <null>:0"},
        // A NUL where a word would begin ends the text; inside a word it is a
        // word byte (the word reads as a C text up to it).
        {std::string("\"a\"\0b c ", 8), "a:1 <null>:0"},
        {std::string("a b \0\0\0", 7), "a:1 b:1 <null>:0"},
        {std::string("\0a ", 3), "<null>:0"},
        {std::string("a\0b c ", 6), "a:1 c:1 <null>:0"},
    };
    for (const Case& c : cases) {
        // PrintToString makes NUL and control bytes visible in the failure trace.
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(scanText(c.text), c.steps);
    }
}

// A new StringInput holds no text, so every scan, backward scan and row search gives null or 0
// without a load.
TEST(StringInputScan, NothingHeldScansNothing) {
    StringInput input;
    EXPECT_EQ(input.getScanWordStatus(), 0);
    EXPECT_EQ(input.scanWord(), nullptr);
    EXPECT_EQ(input.backScanWord(), nullptr);
    input.resetBackScanWord();
    EXPECT_EQ(input.backScanWord(), nullptr);
    EXPECT_EQ(input.getScanWordStatus(), 0);
    EXPECT_EQ(input.findHowManyRows(1), 0);
}

// After each word of the CRLF text, the row number is one more than the number of CRs passed. The
// LF-only text passes no CR, so after all its words it is still at 1.
TEST(StringInputScan, RowsCountCarriageReturnsOnly) {
    StringInput crlf;
    crlf.setInternBuffer("w1\r\nw2\r\nw3 ");
    EXPECT_STREQ(crlf.scanWord(), "w1");
    EXPECT_EQ(crlf.getRowNumber(), 1);
    EXPECT_STREQ(crlf.scanWord(), "w2");
    EXPECT_EQ(crlf.getRowNumber(), 2);
    EXPECT_STREQ(crlf.scanWord(), "w3");
    EXPECT_EQ(crlf.getRowNumber(), 3);
    EXPECT_EQ(crlf.getNextRowPosition(), 7);  // the byte after the second CR

    StringInput lf;
    lf.setInternBuffer("w1\nw2\nw3 ");
    while (lf.getScanWordStatus() != 0) lf.scanWord();
    EXPECT_EQ(lf.getRowNumber(), 1);
}

// When a word is the first of a new row, getScanRowStatus is 1 and the scan position goes back to
// the row start. The caller must therefore scan once more to get past that word; the repeat
// neither reports again nor adds to the row count.
TEST(StringInputScan, RowReportRewindsToTheStartOfTheRow) {
    StringInput input;
    input.setInternBuffer("w1 x\r\nw2 y ");
    EXPECT_STREQ(input.scanWord(), "w1");
    EXPECT_EQ(input.getScanRowStatus(), 0);
    EXPECT_STREQ(input.scanWord(), "x");
    EXPECT_EQ(input.getScanRowStatus(), 0);
    EXPECT_STREQ(input.scanWord(), "w2");
    EXPECT_EQ(input.getScanRowStatus(), 1);
    // The same word again, this time without the report and without
    // counting the row twice.
    EXPECT_STREQ(input.scanWord(), "w2");
    EXPECT_EQ(input.getRowNumber(), 2);
    EXPECT_EQ(input.getScanRowStatus(), 0);
    EXPECT_STREQ(input.scanWord(), "y");
}

// The CR inside "x\ry" raises the row number to 2 without a report, and z follows only a space.
// Only w, after a real CR LF, gets report 1 at row 3.
TEST(StringInputScan, RowReportDescribesOnlyTheSpaceBeforeTheWord) {
    // CRs inside quotes count as rows but do not start one.
    StringInput quoted;
    quoted.setInternBuffer("\"x\ry\" z\r\nw ");
    EXPECT_STREQ(quoted.scanWord(), "x\ry");
    EXPECT_EQ(quoted.getRowNumber(), 2);
    EXPECT_EQ(quoted.getScanRowStatus(), 0);
    EXPECT_STREQ(quoted.scanWord(), "z");
    EXPECT_EQ(quoted.getScanRowStatus(), 0);
    EXPECT_STREQ(quoted.scanWord(), "w");
    EXPECT_EQ(quoted.getRowNumber(), 3);
    EXPECT_EQ(quoted.getScanRowStatus(), 1);

    // A word right after a closing quote skipped no space: no report, even
    // though the word before it began a row.
    StringInput glued;
    glued.setInternBuffer("a\r\n\"b\"c ");
    EXPECT_STREQ(glued.scanWord(), "a");
    EXPECT_STREQ(glued.scanWord(), "b");
    EXPECT_STREQ(glued.scanWord(), "c");
    EXPECT_EQ(glued.getScanRowStatus(), 0);
    EXPECT_EQ(glued.scanWord(), nullptr);
    EXPECT_EQ(glued.getScanWordStatus(), 0);
}

// Backward scans must give the same words as forward scans, in reverse. An empty quoted word is
// still null with status 1, and the stray quote after ab is dropped. The scan ends with null and
// status 0 once the start is passed.
TEST(StringInputScan, BackwardScanGivesTheWordsLastFirst) {
    struct Case {
        std::string text;
        const char* steps;
    };
    const Case cases[] = {
        {"one two", "two:1 one:1 <null>:0"},
        {"one two\n", "two:1 one:1 <null>:0"},
        {"x \"a b\" y", "y:1 a b:1 x:1 <null>:0"},
        {"x \"\" y", "y:1 <null>:1 x:1 <null>:0"},
        {"ab\" c", "c:1 ab:1 <null>:0"},
        {"\"", "<null>:0"},
        {"", "<null>:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        StringInput input;
        input.setInternBuffer(c.text.data(), static_cast<int>(c.text.size()));
        // The backward scan starts where resetBackScanWord puts it, so each case resets it after
        // loading the text.
        input.resetBackScanWord();
        EXPECT_EQ(scanSteps(input, true), c.steps);
    }
}

// After each backward word, position() is the index of the word's first byte: "two" at 4, "one" at
// 0. The row number stays 0 even though the text holds a CR.
TEST(StringInputScan, BackwardPositionIsTheIndexOfTheWordsFirstByte) {
    StringInput input;
    input.setInternBuffer("one two\r\n");
    input.resetBackScanWord();
    EXPECT_STREQ(input.backScanWord(), "two");
    EXPECT_EQ(input.position(), 4);
    EXPECT_EQ(input.getRowNumber(), 0);
    EXPECT_STREQ(input.backScanWord(), "one");
    EXPECT_EQ(input.position(), 0);
}

// dontDefragMemory(n) installs a single word buffer that every scanned word is copied into. If it
// is set before the text, loading sizes it to the text. If it is set after the text and is too
// small, it grows. dontDefragMemory(0) keeps backward scanning working. Called with no size, it
// makes scanWord return the same pointer each time, so a caller must copy a word before the next
// scan.
TEST(StringInputScan, SingleWordBufferHoldsAnyWord) {
    // Installed before the text: the load sizes it to the text.
    StringInput before;
    before.dontDefragMemory(4);
    before.setInternBuffer("abcdefgh ");
    EXPECT_STREQ(before.scanWord(), "abcdefgh");

    // Installed after the text, smaller than the words: it grows.
    StringInput after;
    after.setInternBuffer("ab abcdefgh \"quoted words\" ");
    after.dontDefragMemory(4);
    EXPECT_EQ(scanSteps(after), "ab:1 abcdefgh:1 quoted words:1 <null>:0");
    after.dontDefragMemory(0);
    after.resetBackScanWord();
    EXPECT_EQ(scanSteps(after, true), "quoted words:1 abcdefgh:1 ab:1 <null>:0");

    StringInput whole;
    whole.setInternBuffer("one two ");
    whole.dontDefragMemory();
    char* first = whole.scanWord();
    EXPECT_EQ(whole.scanWord(), first);  // the one buffer is reused
    // first now reads "two" because the second scan overwrote the shared buffer.
    EXPECT_STREQ(first, "two");
}

// Two 100,000-byte words, plain and quoted, are scanned forwards and backwards in three modes.
// Mode 0 uses the default, mode 1 a 2000-byte word buffer that must grow, and mode 2
// dontDefragMemory() with no size.
TEST(StringInputScan, VeryLongWordsScanCleanly) {
    const std::string big(100000, 'x');
    const std::string text = "a " + big + " \"" + big + "\" b ";
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        StringInput input;
        input.setInternBuffer(text.data(), static_cast<int>(text.size()));
        if (mode == 1) input.dontDefragMemory(2000);
        if (mode == 2) input.dontDefragMemory();
        EXPECT_STREQ(input.scanWord(), "a");
        EXPECT_EQ(show(input.scanWord()), big);
        EXPECT_EQ(show(input.scanWord()), big);
        EXPECT_STREQ(input.scanWord(), "b");
        input.resetBackScanWord();
        EXPECT_STREQ(input.backScanWord(), "b");
        EXPECT_EQ(show(input.backScanWord()), big);
        EXPECT_EQ(show(input.backScanWord()), big);
    }
}

// getScanWord scans forward to the first word equal to the key and leaves the scan just after it,
// so the next scanWord gives "3". It returns 1 only if text follows the word, so "x" at the very
// end gives 0.
TEST(StringInputScan, GetScanWordFindsAWordWithSomethingAfterIt) {
    StringInput input;
    input.setInternBuffer("LWSC 3 x");
    EXPECT_EQ(input.getScanWord(String("LWSC")), 1);
    EXPECT_STREQ(input.scanWord(), "3");
    input.resetScanWord();
    EXPECT_EQ(input.getScanWord(String("x")), 0);  // nothing follows it
    input.resetScanWord();
    EXPECT_EQ(input.getScanWord(String("lwsc")), 0);

    StringInput empty;
    empty.setInternBuffer("a \"\" b ");
    // The empty quoted word scans as null, so only a String without text matches it, and
    // String("") does not.
    EXPECT_EQ(empty.getScanWord(String()), 1);  // only the null text matches ""
    EXPECT_STREQ(empty.scanWord(), "b");
    empty.resetScanWord();
    EXPECT_EQ(empty.getScanWord(String("")), 0);
}

// In "a\r\n\r\nb\r\nc\r\n", the CRs at 1 and 3 have only an LF between them, so they make a run of
// two. The search returns 1 with cursor on the CR that completes the run, index 3.
TEST(StringInputScan, FindHowManyRowsStopsOnTheCarriageReturn) {
    StringInput input;
    input.setInternBuffer("a\r\n\r\nb\r\nc\r\n");
    EXPECT_EQ(input.findHowManyRows(2), 1);
    EXPECT_EQ(input.cursor, 3);
    // From there a run of two is not seen again: b breaks it.
    input.cursor = 4;
    // From 4 on, every CR is followed by a word, so no run of two appears. The search returns 0,
    // moves cursor to end and drops the scan status to 0.
    EXPECT_EQ(input.findHowManyRows(2), 0);
    EXPECT_EQ(input.cursor, input.end);
    EXPECT_EQ(input.getScanWordStatus(), 0);
}

// A length limits the copy, so "xyz-more" with length 3 holds just "xyz" plus a terminating NUL.
// The new text replaces the old one, and scanning starts again from its beginning.
TEST(StringInputText, SetInternBufferReplacesTheText) {
    StringInput input;
    input.setInternBuffer("old text ");
    input.scanWord();
    input.setInternBuffer("xyz-more", 3);
    EXPECT_EQ(input.getInternBufferSize(), 3);
    EXPECT_EQ(std::string(input.getInternBuffer(), 4), std::string("xyz\0", 4));
    EXPECT_EQ(scanSteps(input), "xyz:0");

    input.setInternBuffer(static_cast<const char*>(nullptr));
    input.setInternBuffer(nullptr, 5);
    input.setInternBuffer(static_cast<const Binary*>(nullptr));
    // Every null source is ignored and the held three bytes stay.
    EXPECT_EQ(input.getInternBufferSize(), 3);

    // From its own text.
    input.setInternBuffer(input.getInternBuffer() + 1);
    EXPECT_STREQ(input.getInternBuffer(), "yz");

    Binary binary;
    binary.setBinary("p q ", 4);
    input.setInternBuffer(binary);
    EXPECT_EQ(scanSteps(input), "p:1 q:1 <null>:0");
}

// cutInternBufferBack(n) returns a copy of the bytes from index n on, which the caller releases
// with free; it returns null for 0 and for the full size 6. cutInternBuffer(from, to) returns a
// new Binary with the bytes from..to-1, which the caller deletes, and it is empty for negative,
// past-end or reversed ranges. cutInternBufferBegining(n) keeps the first n bytes and returns 1,
// but refuses the full size or a negative n with 0.
TEST(StringInputText, CutHelpers) {
    StringInput input;
    EXPECT_EQ(input.cutInternBufferBack(1), nullptr);
    EXPECT_EQ(input.cutInternBufferBegining(1), 0);
    input.setInternBuffer("abcdef");

    char* tail = input.cutInternBufferBack(2);
    EXPECT_STREQ(tail, "cdef");
    free(tail);
    EXPECT_EQ(input.cutInternBufferBack(0), nullptr);
    EXPECT_EQ(input.cutInternBufferBack(6), nullptr);

    struct Range {
        int from, to;
        const char* bytes;
    };
    for (const Range& r : {Range{1, 4, "bcd"}, Range{0, 6, "abcdef"}, Range{3, 3, ""},
                           Range{-1, 2, ""}, Range{2, 7, ""}, Range{4, 2, ""}}) {
        Binary* part = input.cutInternBuffer(r.from, r.to);
        // An empty part may have null data, so "" stands in for it before building the string.
        EXPECT_EQ(std::string(part->data ? part->data : "", part->length), r.bytes)
            << r.from << ".." << r.to;
        delete part;
    }

    EXPECT_EQ(input.cutInternBufferBegining(6), 0);
    EXPECT_EQ(input.cutInternBufferBegining(-1), 0);
    EXPECT_EQ(input.cutInternBufferBegining(3), 1);
    EXPECT_EQ(input.getInternBufferSize(), 3);
    EXPECT_STREQ(input.getInternBuffer(), "abc");
    // After the cut the scan covers only "abc", which ends the text, so its status is 0.
    EXPECT_EQ(scanSteps(input), "abc:0");

    EXPECT_EQ(input.cutInternBufferBegining(0), 1);
    // Cutting to 0 bytes drops the text entirely, so all scans then give null.
    EXPECT_EQ(input.getInternBuffer(), nullptr);
    EXPECT_EQ(input.getScanWordStatus(), 0);
    EXPECT_EQ(input.scanWord(), nullptr);
    input.resetBackScanWord();
    EXPECT_EQ(input.backScanWord(), nullptr);
}

// crypt swaps the high and low four bits of each held byte, so 0x41 becomes 0x14 and 0x0d becomes
// 0xd0. The swap is its own inverse, so deCrypt restores the bytes. The third byte read is the
// terminating NUL, which stays 0.
TEST(StringInputText, CryptSwapsTheNibblesOfEveryByte) {
    StringInput input;
    input.crypt();  // nothing held: nothing happens
    input.deCrypt();
    input.setInternBuffer("\x41\x0d", 2);
    input.crypt();
    EXPECT_EQ(std::string(input.getInternBuffer(), 3), std::string("\x14\xd0\0", 3));
    input.deCrypt();
    EXPECT_EQ(std::string(input.getInternBuffer(), 2), "\x41\x0d");
}

TEST_F(StringInputFiles, CryptedCopyRoundTripsThroughAFile) {
    // Seed 7 gives the same 1024 bytes on every run. They include NULs, so the file size and the
    // read length must come from the byte count and not from a terminator.
    std::string original(1024, 0);
    srand(7);
    for (char& c : original) c = static_cast<char>(rand() & 0xff);

    StringInput writer;
    writer.setInternBuffer(original.data(), 1024);
    writer.crypt();
    // writeToFile stores the held bytes as they are, so the file holds the nibble-swapped form.
    EXPECT_EQ(writer.writeToFile(path("scene.ch").c_str()), 1);
    std::string stored = contents(path("scene.ch"));
    ASSERT_EQ(stored.size(), 1024u);
    for (int i = 0; i < 1024; ++i) {
        unsigned char plain = static_cast<unsigned char>(original[i]);
        // The unsigned char casts keep the shifts free of sign extension, and the result is cut
        // back to 8 bits; for example 0xab is expected as 0xba.
        ASSERT_EQ(static_cast<unsigned char>(stored[i]),
                  static_cast<unsigned char>((plain << 4) | (plain >> 4)));
    }

    StringInput reader;
    // Reading the crypted file and then calling deCrypt must give back all 1024 original bytes.
    EXPECT_EQ(reader.readFile(String(path("scene.ch").c_str())), 1);
    reader.deCrypt();
    ASSERT_EQ(reader.getInternBufferSize(), 1024);
    EXPECT_EQ(std::string(reader.getInternBuffer(), 1024), original);
}

// readFile returns 1 on a read, 0 for a missing file, 2 for a path without text and 3 for an empty
// file, and getFileStatus repeats that value. Each failure drops the text held before it.
TEST_F(StringInputFiles, ReadFileStatusesAndEmptyWrites) {
    put(path("words.txt"), "alpha beta\r\n");
    put(path("empty.txt"), "");

    StringInput input;
    EXPECT_EQ(input.readFile(String(path("words.txt").c_str())), 1);
    EXPECT_EQ(input.getFileStatus(), 1);
    EXPECT_EQ(scanSteps(input), "alpha:1 beta:1 <null>:0");

    struct Case {
        String file;
        int status;
    };
    const Case failures[] = {{String(path("missing.txt").c_str()), 0}, {String(), 2},
                             {String(path("empty.txt").c_str()), 3}};
    for (const Case& c : failures) {
        SCOPED_TRACE(c.status);
        // Reloads words.txt before each failure, so there is always text that the failed read must
        // drop.
        input.readFile(String(path("words.txt").c_str()));
        EXPECT_EQ(input.readFile(c.file), c.status);
        EXPECT_EQ(input.getFileStatus(), c.status);
        EXPECT_EQ(input.getInternBuffer(), nullptr);
        EXPECT_EQ(input.getInternBufferSize(), 0);
        EXPECT_EQ(input.getScanWordStatus(), 0);
        EXPECT_EQ(input.scanWord(), nullptr);
    }

    // With no text a single NUL byte is written.
    EXPECT_EQ(input.writeToFile(String(path("none.txt").c_str())), 1);
    EXPECT_EQ(contents(path("none.txt")), std::string(1, '\0'));
    // A null path gives status 2, and a path that cannot be opened gives 0.
    EXPECT_EQ(input.writeToFile(static_cast<const char*>(nullptr)), 2);
    EXPECT_EQ(input.writeToFile(path("no-such-dir/x.txt").c_str()), 0);
}

}  // namespace

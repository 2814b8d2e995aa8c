/*
 * Exercises BinaryInput, a cursor-based reader over a byte buffer it gets from setInternBuffer or
 * readFile. Each test loads bytes, sets the byte order where needed, and then checks the returned
 * values together with the cursor, the char counter and the binary status flag. The tests expect
 * any read or jump that would leave the buffer to clear the status and leave the cursor and
 * counter where they were. They also expect the byte order and the counter to survive a later
 * readFile.
 */
#include "foundation/BinaryInput.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Hands the reader a malloc'd copy of the bytes, as setInternBuffer expects.
void load(BinaryInput& in, const std::vector<unsigned char>& bytes) {
    // One spare byte keeps malloc from getting a size of zero for an empty vector; the reader is
    // told bytes.size(), so that byte is never part of the data.
    char* buf = static_cast<char*>(malloc(bytes.size() + 1));
    if (!bytes.empty()) memcpy(buf, bytes.data(), bytes.size());
    // Nothing frees buf in this helper, so its lifetime is left to the reader.
    in.setInternBuffer(buf, static_cast<int>(bytes.size()));
}

// Writes the given bytes to data.bin inside a fresh mkdtemp directory, and removes both on
// destruction.
class TempFile {
public:
    explicit TempFile(const std::string& contents) {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array rather
        // than a string literal.
        char pattern[] = "/tmp/binaryinputtest.XXXXXX";
        char* made = mkdtemp(pattern);
        dir = made != nullptr ? made : "";
        path = dir + "/data.bin";
        std::ofstream out(path, std::ios::binary);
        // Binary mode with an explicit size copies every byte of contents unchanged, embedded NULs
        // included.
        out.write(contents.data(), contents.size());
    }
    // The file goes first because rmdir only removes an empty directory.
    ~TempFile() {
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
    std::string dir;
    std::string path;
};

}  // namespace

// The order flag alone picks the result, whatever the host's own order. For example, 01 02 is
// 0x0102 = 258 big-endian and 0x0201 = 513 little-endian. Reads are signed, so FF FE big-endian is
// 0xFFFE = -2.
TEST(BinaryInputTest, ByteOrderSelectsValueOnEveryHost) {
    enum Op { Short, Int, Float };
    struct Case {
        std::vector<unsigned char> bytes;
        bool bigEndian;
        Op op;
        // A double holds every short, int and float used here exactly, so one EXPECT_EQ serves all
        // three ops.
        double expected;
    } cases[] = {
        {{0x01, 0x02}, true, Short, 258},
        {{0x01, 0x02}, false, Short, 513},
        {{0xFF, 0xFE}, true, Short, -2},
        {{0xFF, 0xFE}, false, Short, -257},
        {{0x80, 0x00}, true, Short, -32768},
        {{0x00, 0x00, 0x80, 0x3F}, false, Float, 1.0},
        {{0x3F, 0x80, 0x00, 0x00}, true, Float, 1.0},
        {{0x01, 0x02, 0x03, 0x04}, true, Int, 0x01020304},
        {{0x01, 0x02, 0x03, 0x04}, false, Int, 0x04030201},
        {{0xFF, 0xFF, 0xFF, 0xFE}, true, Int, -2},
        {{0xFE, 0xFF, 0xFF, 0xFF}, false, Int, -2},
    };
    for (const Case& c : cases) {
        BinaryInput in;
        load(in, c.bytes);
        in.setBigEndian(c.bigEndian);
        double got;
        if (c.op == Short) got = in.getShort();
        else if (c.op == Int) got = in.getInt();
        else got = in.getFloat();
        EXPECT_EQ(got, c.expected) << "op " << c.op << " big-endian " << c.bigEndian;
        EXPECT_TRUE(in.getBinaryStatus());
        // A successful read advances the counter by the value's width: 2 for a short, 4 for an int
        // or a float.
        EXPECT_EQ(in.getCharCounter(), static_cast<int>(c.bytes.size()));
    }
}

// No setBigEndian call is made, so the default order is little-endian and 1,0,0,0 reads as 1.
TEST(BinaryInputTest, ReadsStopAtTheEndOfTheBuffer) {
    BinaryInput in;
    load(in, {1, 0, 0, 0, 2, 0, 0, 0, 0x34, 0x12});
    EXPECT_EQ(in.getInt(), 1);
    EXPECT_EQ(in.getInt(), 2);
    // Only two bytes remain at cursor 8, so a third int fails: it returns 0, clears the status and
    // moves neither the cursor nor the counter.
    EXPECT_EQ(in.getInt(), 0);
    EXPECT_FALSE(in.getBinaryStatus());
    EXPECT_EQ(in.cursor, 8);
    EXPECT_EQ(in.getCharCounter(), 8);

    EXPECT_EQ(in.getWord(2), nullptr);  // would end exactly at the end
    EXPECT_FALSE(in.getBinaryStatus());
    EXPECT_EQ(in.cursor, 8);

    // The failed int and word left both bytes unread, so the short still gets them: 34 12
    // little-endian is 0x1234, and the cursor reaches 10.
    EXPECT_EQ(in.getShort(), 0x1234);
    EXPECT_TRUE(in.getBinaryStatus());
    EXPECT_EQ(in.cursor, 10);
    EXPECT_EQ(in.getChar(), 0);
    // At the end of the buffer every reader returns its zero value or null.
    EXPECT_FALSE(in.getBinaryStatus());
    EXPECT_EQ(in.getFloat(), 0.0f);
    EXPECT_EQ(in.getShortButGoNotFoward(), 0);
    EXPECT_EQ(in.getWord(), nullptr);
    EXPECT_EQ(in.getWord(0), nullptr);
    EXPECT_EQ(in.cursor, 10);
    EXPECT_EQ(in.getCharCounter(), 10);
}

// Peeking returns the same short twice without moving the cursor or the counter, so the following
// getShort still starts at 00 05.
TEST(BinaryInputTest, PeekLeavesCursorAndCounter) {
    BinaryInput in;
    load(in, {0x00, 0x05, 0x00, 0x06});
    in.setBigEndian(true);
    EXPECT_EQ(in.getShortButGoNotFoward(), 5);
    EXPECT_EQ(in.getShortButGoNotFoward(), 5);
    EXPECT_TRUE(in.getBinaryStatus());
    EXPECT_EQ(in.getCharCounter(), 0);
    EXPECT_EQ(in.cursor, 0);
    EXPECT_EQ(in.getShort(), 5);
    EXPECT_EQ(in.getShort(), 6);
}

TEST(BinaryInputTest, Words) {
    BinaryInput in;
    load(in, {'a', 'b', 'c', 0, 'a', 0, 'b', 'c', 'x'});
    // The counter starts from 0 here, so it reads 4 after "abc" and its NUL have been consumed.
    in.resetCharCounter();
    char* w = in.getWord();
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w, "abc");
    EXPECT_EQ(in.cursor, 4);
    EXPECT_EQ(in.getCharCounter(), 4);

    // A fixed-size word keeps the NUL bytes inside it.
    w = in.getWord(4);
    ASSERT_NE(w, nullptr);
    // Five bytes are compared because the four copied bytes get a trailing NUL of their own.
    EXPECT_EQ(memcmp(w, "a\0bc\0", 5), 0);
    EXPECT_EQ(in.getCharCounter(), 8);

    // A negative length fails the same way a read past the end does.
    EXPECT_EQ(in.getWord(-1), nullptr);
    EXPECT_FALSE(in.getBinaryStatus());
    EXPECT_EQ(in.word, nullptr);  // the failed read dropped the last word
    EXPECT_EQ(in.cursor, 8);

    // After the rewind, a fixed-size read of 3 yields "abc" even though the buffer holds a NUL at
    // offset 3, and the cursor stops at 3 without consuming that NUL.
    in.setInternBufferPosition(0);
    w = in.getWord(3);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w, "abc");
    EXPECT_EQ(in.cursor, 3);
}

// A word without a NUL ends at the end of the buffer instead of running past it.
TEST(BinaryInputTest, WordWithoutNulEndsAtTheBuffer) {
    BinaryInput in;
    char* buf = static_cast<char*>(malloc(3));
    memcpy(buf, "abc", 3);
    in.setInternBuffer(buf, 3);
    char* w = in.getWord();
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w, "abc");
    EXPECT_EQ(in.cursor, 3);
    // With the cursor already at the end, a further getWord returns null and does not move.
    EXPECT_EQ(in.getWord(), nullptr);
    EXPECT_EQ(in.cursor, 3);

    // Same for a loaded file: the cursor stops at the end, not one past it.
    TempFile file("xy");
    BinaryInput fromFile;
    // readFile returns 1 on a successful load.
    ASSERT_EQ(fromFile.readFile(file.path.c_str()), 1);
    w = fromFile.getWord();
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w, "xy");
    EXPECT_EQ(fromFile.cursor, fromFile.getInternBufferSize());
    // The two-byte file makes position 3 one past the end, so it is rejected.
    EXPECT_FALSE(fromFile.setInternBufferPosition(3));
}

TEST(BinaryInputTest, Positioning) {
    BinaryInput in;
    load(in, std::vector<unsigned char>(10, 7));
    // A zero jump is expected to report failure.
    EXPECT_FALSE(in.jumpForward(0));
    EXPECT_TRUE(in.jumpForward(6));
    EXPECT_EQ(in.getCharCounter(), 6);
    EXPECT_TRUE(in.jumpForward(-2));
    EXPECT_EQ(in.cursor, 4);
    EXPECT_EQ(in.getCharCounter(), 4);

    struct Jump {
        int n;
        bool ok;
    } jumps[] = {{-5, false}, {7, false}, {INT_MAX, false}, {INT_MIN, false}, {6, true}};
    for (const Jump& j : jumps) {
        int before = in.cursor;
        EXPECT_EQ(in.jumpForward(j.n), j.ok) << j.n;
        // The status follows the latest jump, so the final success sets it true again.
        EXPECT_EQ(in.getBinaryStatus(), j.ok);
        if (!j.ok) {
            EXPECT_EQ(in.cursor, before) << j.n;
        }
    }
    EXPECT_EQ(in.cursor, 10);

    struct Position {
        int p;
        bool ok;
    } positions[] = {{3, true}, {10, true}, {11, false}, {-1, false}, {0, true}};
    int counter = in.getCharCounter();
    for (const Position& p : positions) {
        int before = in.cursor;
        EXPECT_EQ(in.setInternBufferPosition(p.p), p.ok) << p.p;
        EXPECT_EQ(in.cursor, p.ok ? p.p : before) << p.p;
    }
    EXPECT_EQ(in.getCharCounter(), counter);

    in.jumpForward(5);
    // resetScanWord rewinds the cursor to 0 and sets the scan status that getScanBinaryStatus
    // reports.
    in.resetScanWord();
    EXPECT_EQ(in.cursor, 0);
    EXPECT_TRUE(in.getScanBinaryStatus());
}

TEST(BinaryInputTest, LoadingFiles) {
    BinaryInput in;
    in.setBigEndian(true);
    load(in, {9, 9});
    in.getShort();
    // A missing file returns 0 and drops the earlier buffer entirely, so every later read and jump
    // fails.
    EXPECT_EQ(in.readFile(String("/nonexistent-dir/none.rgb")), 0);
    EXPECT_EQ(in.getFileStatus(), 0);
    EXPECT_EQ(in.getInternBufferSize(), 0);
    EXPECT_EQ(in.getInternBuffer(), nullptr);
    EXPECT_EQ(in.getChar(), 0);
    EXPECT_FALSE(in.getBinaryStatus());
    EXPECT_FALSE(in.jumpForward(1));
    // socketSend returns 0 with no buffer loaded and 1 once a file is loaded.
    EXPECT_EQ(in.socketSend(3), 0);
    // An empty name returns 2.
    EXPECT_EQ(in.readFile(String()), 2);

    TempFile file(std::string("\x01\x02\x00\x00", 4));
    EXPECT_EQ(in.readFile(String(file.path.c_str())), 1);
    EXPECT_EQ(in.getFileStatus(), 1);
    EXPECT_EQ(in.getInternBufferSize(), 4);
    // Byte order and counter are kept across loads.
    EXPECT_EQ(in.getShort(), 258);
    EXPECT_EQ(in.getCharCounter(), 4);
    EXPECT_EQ(in.socketSend(3), 1);

    // A null buffer changes nothing.
    in.setInternBuffer(nullptr, 100);
    EXPECT_EQ(in.getInternBufferSize(), 4);
}

/*
 * Exercises Binary, a growable byte buffer of chunks, each made of a type byte, a four-byte
 * little-endian payload length and the payload. Chunks are appended with addInt, addFloat,
 * addString and addCharBuffer. They are found again either by index among the chunks of one type,
 * or through a per-type cursor: reset moves it to the first chunk of that type and
 * internIndexForward moves it to the next one. A missing or damaged chunk is expected to read as
 * 0, 0.0f, a null String, or a null pointer with length 0. File round trips through writeToFile
 * and readFile are checked by comparing raw bytes.
 */
#include "foundation/Binary.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

// Copies length bytes from data and treats null data as no bytes, so one vector comparison covers
// both content and size.
Bytes bytesOf(const Binary& b) {
    if (b.data == nullptr) return Bytes();
    return Bytes(b.data, b.data + b.length);
}

// A String with null data shows as "<null>", so an absent text differs from every real one, the
// empty text included; otherwise exactly length bytes are taken.
std::string textOf(const String& s) {
    return s.data == nullptr ? std::string("<null>") : std::string(s.data, s.length);
}

// A scratch directory for the files one test writes; removed afterwards.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/binarytest.XXXXXX";
        char* made = mkdtemp(pattern);
        dir = made != nullptr ? made : "";
    }
    // Removes each path handed out, then the directory, which rmdir removes only once it is empty.
    ~TempDir() {
        for (const std::string& f : files) std::remove(f.c_str());
        rmdir(dir.c_str());
    }
    // Records every path it hands out, even one that is never written, so the destructor also
    // removes anything the code under test creates there.
    std::string path(const char* name) {
        files.push_back(dir + "/" + name);
        return files.back();
    }
    std::string write(const char* name, const Bytes& bytes) {
        std::string p = path(name);
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return p;
    }
    static Bytes read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string dir;
    std::vector<std::string> files;
};

}  // namespace

// Each case appends one chunk to an empty Binary and compares every byte. addInt(1) gives type 01,
// length 04 00 00 00, then 01 00 00 00. "abc" has length 4 because its NUL is stored with it.
TEST(BinaryTest, AppendedChunksHaveExactBytes) {
    const char raw[] = {'x', 'y'};
    struct Case {
        const char* name;
        // Every case gets the same two-byte array, so the lambdas need no captures and convert to
        // this plain function pointer.
        void (*append)(Binary&, const char*);
        Bytes expected;
    } cases[] = {
        {"int 1", [](Binary& b, const char*) { b.addInt(1); },
         {0x01, 0x04, 0, 0, 0, 0x01, 0, 0, 0}},
        {"int -2", [](Binary& b, const char*) { b.addInt(-2); },
         {0x01, 0x04, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"float 1.0", [](Binary& b, const char*) { b.addFloat(1.0f); },
         {0x00, 0x04, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F}},
        {"float -2.5", [](Binary& b, const char*) { b.addFloat(-2.5f); },
         {0x00, 0x04, 0, 0, 0, 0x00, 0x00, 0x20, 0xC0}},
        {"text abc", [](Binary& b, const char*) { b.addString(String("abc")); },
         {0x02, 0x04, 0, 0, 0, 'a', 'b', 'c', 0x00}},
        {"raw 2 bytes", [](Binary& b, const char* p) { b.addCharBuffer(p, 2); },
         {0x03, 0x02, 0, 0, 0, 'x', 'y'}},
        {"raw 0 bytes", [](Binary& b, const char* p) { b.addCharBuffer(p, 0); },
         {0x03, 0x00, 0, 0, 0}},
        {"raw null", [](Binary& b, const char*) { b.addCharBuffer(nullptr, 8); }, {}},
        {"raw negative count", [](Binary& b, const char* p) { b.addCharBuffer(p, -1); }, {}},
        {"null empty text", [](Binary& b, const char*) { b.addString(String()); }, {}},
        {"allocated empty text", [](Binary& b, const char*) { b.addString(String("")); }, {}},
    };
    for (const Case& c : cases) {
        Binary b;
        c.append(b, raw);
        // An empty expected vector means the call appended no chunk at all.
        EXPECT_EQ(bytesOf(b), c.expected) << c.name;
        EXPECT_EQ(b.length, c.expected.size()) << c.name;
    }
}

// Index n counts only chunks of the requested type. In the order int 7, float, text, int 9, empty
// text, raw, text, getInt(1) passes over the float and the text to reach 9.
TEST(BinaryTest, IndexReadsCountOnlyTheirType) {
    Binary b;
    b.addInt(7);
    b.addFloat(2.5f);
    b.addString(String("a"));
    b.addInt(9);
    b.addString(String(""));
    b.addCharBuffer("q", 1);
    b.addString(String("b"));

    EXPECT_EQ(b.getInt(0), 7);
    EXPECT_EQ(b.getInt(1), 9);
    // Indices past the last int, or negative ones, read as 0.
    EXPECT_EQ(b.getInt(2), 0);
    EXPECT_EQ(b.getInt(-1), 0);
    EXPECT_EQ(b.getFloat(0), 2.5f);
    EXPECT_EQ(b.getFloat(-1), 0.0f);
    EXPECT_EQ(b.getFloat(1), 0.0f);
    // The empty text added no chunk, so "b" is the second text.
    EXPECT_EQ(textOf(b.getString(0)), "a");
    EXPECT_EQ(textOf(b.getString(1)), "b");
    EXPECT_EQ(textOf(b.getString(2)), "<null>");

    int len = -1;
    char* raw = b.getCharBuffer(0, &len);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(len, 1);
    EXPECT_EQ(raw[0], 'q');
    // The raw pointer lies inside b.data rather than in a separate copy.
    EXPECT_GE(raw, b.data);
    EXPECT_LT(raw, b.data + b.length);
    EXPECT_EQ(b.getCharBuffer(1, &len), nullptr);
    // A failed lookup also resets len to 0.
    EXPECT_EQ(len, 0);
}

TEST(BinaryTest, EmptyContainerReadsAsMissing) {
    Binary b;
    int len = 5;
    EXPECT_EQ(b.data, nullptr);
    // On a container that was never appended to, data stays null, so both the indexed and the
    // sequential getChunk find nothing.
    EXPECT_EQ(b.getChunk(BinaryChunkInt, &len, 0), nullptr);
    EXPECT_EQ(b.getChunk(BinaryChunkInt, &len), nullptr);
    EXPECT_EQ(b.getInt(0), 0);
    b.resetInternIndexForInt();
    b.resetInternIndexForFloat();
    b.resetInternIndexForString();
    // Reset and forward steps on the empty container must not disturb the later reads, which all
    // read as missing.
    b.internIndexForwardForInt();
    EXPECT_EQ(b.getInt(), 0);
    EXPECT_EQ(b.getFloat(), 0.0f);
    EXPECT_EQ(textOf(b.getString()), "<null>");
}

TEST(BinaryTest, ZeroLengthRawChunkIsFound) {
    Binary b;
    b.addCharBuffer("", 0);
    int len = -1;
    char* p = b.getCharBuffer(0, &len);
    // A raw chunk with no payload still counts as a chunk: its pointer is the payload start just
    // past the 5-byte header, and len is 0.
    EXPECT_EQ(p, b.data + 5);
    EXPECT_EQ(len, 0);
}

// Forty chunks cycle through int, float, text and raw, so each type's cursor has to pass over the
// other three kinds. At each step the cursor read is compared with the index read for the same
// position.
TEST(BinaryTest, CursorWalkMatchesIndexWalk) {
    Binary b;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i) {
        switch (i % 4) {
        // For i = 0 this gives -50, so negative ints are covered.
        case 0: b.addInt(i * 3 - 50); ints.push_back(i * 3 - 50); break;
        case 1: b.addFloat(i * 0.25f); floats.push_back(i * 0.25f); break;
        case 2: b.addString(String(i)); texts.push_back(std::to_string(i)); break;
        // i % 3 gives 0, 1 or 2 for i = 3, 7, 11, so the raw chunks between the typed ones vary in
        // size.
        default: b.addCharBuffer("zz", i % 3); break;
        }
    }

    b.resetInternIndexForInt();
    b.resetInternIndexForFloat();
    b.resetInternIndexForString();
    for (size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(b.getInt(), ints[i]);
        EXPECT_EQ(b.getInt(static_cast<int>(i)), ints[i]);
        b.internIndexForwardForInt();
    }
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(b.getFloat(), floats[i]);
        EXPECT_EQ(b.getFloat(static_cast<int>(i)), floats[i]);
        b.internIndexForwardForFloat();
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(textOf(b.getString()), texts[i]);
        EXPECT_EQ(textOf(b.getString(static_cast<int>(i))), texts[i]);
        b.internIndexForwardForString();
    }
    // Past the last chunk of its type a cursor reads 0 / empty and stays there.
    for (int extra = 0; extra < 2; ++extra) {
        EXPECT_EQ(b.getInt(), 0);
        EXPECT_EQ(b.getFloat(), 0.0f);
        EXPECT_EQ(textOf(b.getString()), "<null>");
        b.internIndexForwardForInt();
        b.internIndexForwardForFloat();
        b.internIndexForwardForString();
    }
}

TEST(BinaryTest, ResetStopsOnFirstChunkOfItsType) {
    Binary b;
    b.addInt(1);
    b.addInt(2);
    b.resetInternIndexForInt();
    EXPECT_EQ(b.getInt(), 1);
    // A second reset must not move on to the second int; it goes back to the first one again.
    b.resetInternIndexForInt();
    EXPECT_EQ(b.getInt(), 1);
    b.internIndexForwardForInt();
    EXPECT_EQ(b.getInt(), 2);
}

// Cursors are offsets: appends that move the buffer and replacements that
// shrink it never leave them pointing into freed memory.
TEST(BinaryTest, CursorsStayValidAcrossAppendsAndReplacement) {
    Binary b;
    b.addInt(11);
    b.addString(String("first"));
    b.resetInternIndexForInt();
    b.resetInternIndexForString();
    // A thousand more 9-byte int chunks grow the buffer, yet the cursors set before still read 11
    // and "first".
    for (int i = 0; i < 1000; ++i) b.addInt(i);
    EXPECT_EQ(b.getInt(), 11);
    EXPECT_EQ(textOf(b.getString()), "first");
    b.internIndexForwardForInt();
    // One step forward from 11 passes over the text chunk to the first appended int, 0.
    EXPECT_EQ(b.getInt(), 0);

    // Move the cursors far out, then replace the buffer by a short one.
    for (int i = 0; i < 500; ++i) b.internIndexForwardForInt();
    const char shortBuffer[] = {0x01, 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};
    // The replacement holds one int chunk with the value 5. The int cursor, left 501 steps out,
    // reads 0 instead of landing in the new buffer, and only a reset brings it to 5.
    b.setBinary(shortBuffer, sizeof shortBuffer);
    EXPECT_EQ(b.getInt(), 0);
    b.internIndexForwardForInt();
    EXPECT_EQ(b.getInt(), 0);
    b.resetInternIndexForInt();
    EXPECT_EQ(b.getInt(), 5);
}

TEST(BinaryTest, SequentialScanStaysOnTheChunkItReturns) {
    Binary b;
    b.addFloat(1.0f);
    b.addInt(42);
    b.addInt(43);
    int len = 0;
    // Without an index, getChunk returns the current chunk of the type without advancing, skipping
    // the leading float to reach 42.
    char* first = b.getChunk(BinaryChunkInt, &len);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(len, 4);
    EXPECT_EQ(b.bigEndianFixInt(first), 42);
    EXPECT_EQ(b.getChunk(BinaryChunkInt, &len), first);
    // No raw chunk exists, so the result is null and len becomes 0.
    EXPECT_EQ(b.getChunk(BinaryChunkRaw, &len), nullptr);
    EXPECT_EQ(len, 0);
}

TEST(BinaryTest, DecodersReadLittleEndian) {
    Binary b;
    const char intBytes[] = {0x78, 0x56, 0x34, static_cast<char>(0x82)};
    const char floatBytes[] = {0x00, 0x00, static_cast<char>(0xC0), 0x3F};
    // Byte 0 is the least significant: 78 56 34 82 gives 0x82345678, which is negative as an int,
    // and 00 00 C0 3F gives 1.5f.
    EXPECT_EQ(b.bigEndianFixInt(intBytes), static_cast<int>(0x82345678u));
    EXPECT_EQ(b.bigEndianFixFloat(floatBytes), 1.5f);
}

TEST(BinaryTest, SetBinaryAndAddBinary) {
    Binary a;
    a.addInt(1);
    Binary other;
    other.addFloat(3.0f);

    // addBinary returns a new heap object, deleted below, holding the other container's bytes
    // first and then this one's.
    Binary* joined = a.addBinary(&other);
    ASSERT_NE(joined, nullptr);
    Bytes expected = bytesOf(other);
    Bytes mine = bytesOf(a);
    expected.insert(expected.end(), mine.begin(), mine.end());
    EXPECT_EQ(bytesOf(*joined), expected);
    EXPECT_EQ(joined->getInt(0), 1);
    EXPECT_EQ(joined->getFloat(0), 3.0f);
    EXPECT_EQ(a.length, 9u);
    EXPECT_EQ(other.length, 9u);
    delete joined;

    Binary copy;
    // setBinary copies the bytes into a buffer of its own at a different address, and a later
    // addInt appends after them.
    copy.setBinary(a.data, static_cast<int>(a.length));
    EXPECT_EQ(bytesOf(copy), bytesOf(a));
    EXPECT_NE(copy.data, a.data);
    copy.addInt(2);
    EXPECT_EQ(copy.getInt(1), 2);
    // A null source empties the container, whatever count is given.
    copy.setBinary(nullptr, 4);
    EXPECT_EQ(copy.data, nullptr);
    EXPECT_EQ(copy.length, 0u);
}

TEST(BinaryTest, FileStatusesAndEmptyContainer) {
    TempDir dir;
    std::string existing = dir.write("old.bin", Bytes{1, 2, 3});

    Binary empty;
    // With nothing to write, the call returns 0, the existing file keeps its bytes and no new file
    // is created.
    EXPECT_EQ(empty.writeToFile(String(existing.c_str())), 0);
    EXPECT_EQ(TempDir::read(existing), (Bytes{1, 2, 3}));
    std::string notMade = dir.path("never.bin");
    EXPECT_EQ(empty.writeToFile(String(notMade.c_str())), 0);
    EXPECT_NE(access(notMade.c_str(), F_OK), 0);

    Binary b;
    b.addInt(4);
    // A failed read returns 0 and drops the int appended before it.
    EXPECT_EQ(b.readFile(String(dir.path("missing.bin").c_str())), 0);
    EXPECT_EQ(b.data, nullptr);
    EXPECT_EQ(b.length, 0u);
    EXPECT_EQ(b.readFile(String()), 2);
    // An empty name returns 2 and an empty file returns 3, and both leave the container empty.
    EXPECT_EQ(b.readFile(String(dir.write("empty.bin", Bytes()).c_str())), 3);
    EXPECT_EQ(b.length, 0u);
    EXPECT_EQ(b.getInt(0), 0);
}

TEST(BinaryTest, FileRoundTripOfManyMixedChunks) {
    Binary b;
    for (int i = 0; i < 10000; ++i) {
        switch (i % 4) {
        case 0: b.addInt(i); break;
        case 1: b.addFloat(i * 0.5f); break;
        case 2: b.addString(String(i)); break;
        default: b.addCharBuffer("raw bytes", i % 10); break;
        }
    }
    TempDir dir;
    std::string path = dir.path("cache.vertbin");
    ASSERT_EQ(b.writeToFile(String(path.c_str())), 1);
    // The written file must equal the in-memory bytes exactly.
    EXPECT_EQ(TempDir::read(path), bytesOf(b));

    Binary back;
    ASSERT_EQ(back.readFile(String(path.c_str())), 1);
    EXPECT_EQ(bytesOf(back), bytesOf(b));
    back.resetInternIndexForInt();
    back.resetInternIndexForFloat();
    back.resetInternIndexForString();
    // Each group of four i produced one chunk of each typed kind, and all three cursors pass over
    // the raw chunks.
    for (int i = 0; i < 10000; i += 4) {
        EXPECT_EQ(back.getInt(), i);
        EXPECT_EQ(back.getFloat(), (i + 1) * 0.5f);
        EXPECT_EQ(textOf(back.getString()), std::to_string(i + 2));
        back.internIndexForwardForInt();
        back.internIndexForwardForFloat();
        back.internIndexForwardForString();
    }
    // The ints written were 0, 4, …, 9996, 2500 in all, so the cursor now sits past the last one.
    EXPECT_EQ(back.getInt(), 0);
    // Appending to a container read from a file keeps its bytes.
    back.addInt(-1);
    // The new int becomes index 2500, right after 9996 at 2499, which shows the loaded bytes were
    // kept ahead of it.
    EXPECT_EQ(back.getInt(2500), -1);
    EXPECT_EQ(back.getInt(2499), 9996);
}

// Damaged cache files: every lookup stays inside the buffer and reads a chunk
// that is cut or runs past the end (and all chunks after it) as missing.
TEST(BinaryTest, MalformedFilesReadAsMissing) {
    // Each case lists the values that must still be found before the damage, checked both by index
    // and by cursor. For "length 0xFFFFFFF0", the declared payload runs far past the 9-byte file,
    // so even the first int reads as missing. In "lying length in the middle", the float is found,
    // but the raw length hides the int 5 that follows.
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<int> ints;      // values of the whole int chunks, in order
        std::vector<float> floats;
        std::vector<std::string> texts;
        // Index of the first raw chunk that must be missing. In "unknown type byte", the unknown
        // chunk is skipped by its length and one empty raw chunk follows, so index 1 is the
        // missing one.
        int raws;
    } cases[] = {
        {"three bytes", {0x01, 0x04, 0x00}, {}, {}, {}, 0},
        {"header cut after the type", {0x01, 0x04, 0, 0, 0, 7, 0, 0, 0, 0x00}, {7}, {}, {}, 0},
        {"length 0xFFFFFFF0", {0x01, 0xF0, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}, {}, {}, {}, 0},
        {"length that wraps with the header", {0x03, 0xFB, 0xFF, 0xFF, 0xFF, 0x01}, {}, {}, {}, 0},
        {"short int chunk at the end",
         {0x01, 0x04, 0, 0, 0, 7, 0, 0, 0, 0x01, 0x02, 0, 0, 0, 9, 0}, {7, 0}, {}, {}, 0},
        {"text without its NUL",
         {0x02, 0x03, 0, 0, 0, 'a', 'b', 'c', 0x01, 0x04, 0, 0, 0, 5, 0, 0, 0}, {5}, {}, {"abc"}, 0},
        {"cut inside the payload",
         {0x01, 0x04, 0, 0, 0, 7, 0, 0, 0, 0x00, 0x08, 0, 0, 0, 1, 2}, {7}, {}, {}, 0},
        {"lying length in the middle",
         {0x00, 0x04, 0, 0, 0, 0, 0, 0x80, 0x3F, 0x03, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x04, 0, 0, 0, 5,
          0, 0, 0},
         {}, {1.0f}, {}, 0},
        {"unknown type byte", {0x09, 0x01, 0, 0, 0, 0x33, 0x03, 0x00, 0, 0, 0}, {}, {}, {}, 1},
    };

    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Binary b;
        // Every damaged file still loads with status 1 and its exact length; the damage only shows
        // in the lookups.
        ASSERT_EQ(b.readFile(String(dir.write("damaged.bin", c.bytes).c_str())), 1);
        ASSERT_EQ(b.length, c.bytes.size());

        int len = -1;
        int count = static_cast<int>(c.ints.size());
        for (int i = 0; i < count; ++i) EXPECT_EQ(b.getInt(i), c.ints[i]);
        // The index one past the last whole chunk must fail, with len 0.
        EXPECT_EQ(b.getChunk(BinaryChunkInt, &len, count), nullptr);
        EXPECT_EQ(len, 0);
        count = static_cast<int>(c.floats.size());
        for (int i = 0; i < count; ++i) EXPECT_EQ(b.getFloat(i), c.floats[i]);
        EXPECT_EQ(b.getChunk(BinaryChunkFloat, &len, count), nullptr);
        count = static_cast<int>(c.texts.size());
        for (int i = 0; i < count; ++i) EXPECT_EQ(textOf(b.getString(i)), c.texts[i]);
        EXPECT_EQ(textOf(b.getString(count)), "<null>");
        EXPECT_EQ(b.getCharBuffer(c.raws, &len), nullptr);
        EXPECT_EQ(len, 0);

        b.resetInternIndexForInt();
        b.resetInternIndexForFloat();
        b.resetInternIndexForString();
        for (int v : c.ints) {
            EXPECT_EQ(b.getInt(), v);
            b.internIndexForwardForInt();
        }
        for (float v : c.floats) {
            EXPECT_EQ(b.getFloat(), v);
            b.internIndexForwardForFloat();
        }
        for (const std::string& v : c.texts) {
            EXPECT_EQ(textOf(b.getString()), v);
            b.internIndexForwardForString();
        }
        // After the listed values every cursor reads as missing, so a walk never steps over the
        // damage into later chunks.
        EXPECT_EQ(b.getInt(), 0);
        EXPECT_EQ(b.getFloat(), 0.0f);
        EXPECT_EQ(textOf(b.getString()), "<null>");
    }
}

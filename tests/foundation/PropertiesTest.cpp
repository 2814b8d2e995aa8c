/*
 * Checks that Properties reads a file of whitespace-separated key and value words into pairs that
 * can be looked up by key text or by position. The files come from the fixture directory or are
 * written into a temporary one. Looked-up values are compared through shown, so a missing value
 * never equals any text. The cases pin the readFile statuses (1 read, 0 missing file, 2 path
 * without text, 3 empty file). They also pin that a failed or repeated read drops the earlier text
 * and any added pairs, and that size counts only pairs read from the file.
 */
#include "foundation/Properties.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Ends in a slash, so fixture only has to append the file name.
const std::string kFixtures = std::string(DEMOPLAYER_FIXTURES) + "/properties/";

String fixture(const char* name) { return String((kFixtures + name).c_str()); }

// Shows a looked-up text, with null kept apart from any text.
std::string shown(const char* text) { return text != nullptr ? std::string("\"") + text + "\"" : "null"; }

// A null key means the lookup uses String(), a String with no text at all, rather than an empty
// text.
struct Lookup {
    const char* key;        // null: the absent key (a String without text)
    const char* expected;   // null: no value
    int index;              // getDataIndex
};

// size is the expected size() after the read; the lookups are then checked in order against the
// same Properties.
struct FileCase {
    const char* file;
    int size;
    std::vector<Lookup> lookups;
};

TEST(PropertiesTest, ReadsPairsFromFixtureFiles) {
    // odd_word shows a key left without its value still taking a position (b at 1) while size
    // counts only the complete pair. duplicate shows lookup by key returning the first value. case
    // shows that keys match case-sensitively. absent_key shows that the text-less key and "" are
    // different keys.
    const FileCase cases[] = {
        {"no_trailing.txt", 2, {{"a", "1", 0}, {"b", "2", 1}}},  // last pair seen with nothing after it
        {"trailing.txt", 2, {{"a", "1", 0}, {"b", "2", 1}, {"c", nullptr, -1}}},
        {"odd_word.txt", 1, {{"a", "1", 0}, {"b", nullptr, 1}, {"1", nullptr, -1}}},
        {"empty_quoted.txt", 1, {{"x", nullptr, 0}, {"y", "5", 1}, {"5", nullptr, -1}}},
        {"case.txt", 1, {{"Key", "1", 0}, {"key", nullptr, -1}, {"KEY", nullptr, -1}}},
        {"duplicate.txt", 3, {{"k", "first", 0}, {"other", "3", 2}}},
        {"absent_key.txt", 1, {{nullptr, "orphan", 0}, {"", nullptr, -1}, {"a", "1", 1}}},
        {"lf.txt", 3, {{"name", "two words", 0}, {"size", "42", 1}, {"last", "value", 2}}},
    };
    for (const FileCase& c : cases) {
        Properties properties;
        EXPECT_EQ(properties.readFile(fixture(c.file)), 1) << c.file;
        EXPECT_EQ(properties.size(), c.size) << c.file;
        for (const Lookup& l : c.lookups) {
            // Keeps the absent key apart from "" so both lookups in absent_key.txt are really
            // different.
            String key = l.key != nullptr ? String(l.key) : String();
            EXPECT_EQ(shown(properties.getData(key)), shown(l.expected)) << c.file << " " << shown(l.key);
            EXPECT_EQ(properties.getDataIndex(key), l.index) << c.file << " " << shown(l.key);
        }
    }
}

// Lookup by position never returns a null pointer here, even at 2, -1 or INT_MAX; outside the read
// pairs it returns a String whose key and value texts are null.
TEST(PropertiesTest, LooksUpPairsByPositionCountingIncompletePairs) {
    Properties properties;
    ASSERT_EQ(properties.readFile(fixture("empty_quoted.txt")), 1);
    struct Case {
        int index;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {0, "x", nullptr}, {1, "y", "5"}, {2, nullptr, nullptr}, {-1, nullptr, nullptr}, {INT_MAX, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // The position form returns String*, while the key form returns the value's char*
        // directly.
        String* value = properties.getData(c.index);
        ASSERT_NE(value, nullptr) << c.index;
        EXPECT_EQ(shown(value->data), shown(c.value)) << c.index;
        String* key = properties.getKey(c.index);
        ASSERT_NE(key, nullptr) << c.index;
        EXPECT_EQ(shown(key->data), shown(c.key)) << c.index;
    }
}

TEST(PropertiesTest, CrLfAndLfFilesReadAlike) {
    Properties lf;
    Properties crlf;
    ASSERT_EQ(lf.readFile(fixture("lf.txt")), 1);
    ASSERT_EQ(crlf.readFile(fixture("crlf.txt")), 1);
    EXPECT_EQ(crlf.size(), lf.size());
    // Runs to i <= size, so the first position past the last pair is also compared; there both
    // files must give null texts.
    for (int i = 0; i <= lf.size(); ++i) {
        std::string lfKey = shown(lf.getKey(i)->data);
        EXPECT_EQ(shown(crlf.getKey(i)->data), lfKey) << i;
        std::string lfValue = shown(lf.getData(i)->data);
        EXPECT_EQ(shown(crlf.getData(i)->data), lfValue) << i;
    }
}

// Each failure status must leave the object holding no pairs, while position 0 still yields a
// non-null String with null text.
TEST(PropertiesTest, FailedReadsLeaveNoText) {
    struct Case {
        String path;
        int status;
    };
    const Case cases[] = {
        {fixture("does_not_exist.txt"), 0},
        {String(), 2},
        {fixture("empty.txt"), 3},
    };
    for (const Case& c : cases) {
        Properties properties;
        EXPECT_EQ(properties.readFile(c.path), c.status);
        EXPECT_EQ(properties.size(), 0);
        EXPECT_EQ(properties.getData(String("a")), nullptr);
        EXPECT_EQ(properties.getDataIndex(String("a")), -1);
        String* value = properties.getData(0);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->data, nullptr);
    }

    // A failed read also drops the text an earlier read left.
    Properties properties;
    // Loads real pairs first, so the failed read below has text to drop.
    ASSERT_EQ(properties.readFile(fixture("trailing.txt")), 1);
    EXPECT_EQ(properties.readFile(fixture("does_not_exist.txt")), 0);
    EXPECT_EQ(properties.size(), 0);
    EXPECT_EQ(properties.getData(String("a")), nullptr);
}

// A pair added with addKey is found by key and by position but never counted by size. An empty
// String value reads back as a missing value, yet it still takes the next position (3 after k at
// 2). The next readFile discards every added pair.
TEST(PropertiesTest, AddKeyAppendsAPairThatTheNextReadDiscards) {
    Properties properties;
    properties.addKey(String("first"), String("v"));  // onto no text at all
    EXPECT_EQ(shown(properties.getData(String("first"))), shown("v"));
    EXPECT_EQ(properties.size(), 0);

    ASSERT_EQ(properties.readFile(fixture("no_trailing.txt")), 1);
    properties.addKey(String("k"), String("two words"));
    EXPECT_EQ(shown(properties.getData(String("k"))), shown("two words"));
    EXPECT_EQ(shown(properties.getData(String("b"))), shown("2"));
    EXPECT_EQ(properties.getDataIndex(String("k")), 2);
    EXPECT_EQ(properties.size(), 2);

    properties.addKey(String("e"), String());  // empty data is an absent value
    EXPECT_EQ(properties.getData(String("e")), nullptr);
    EXPECT_EQ(properties.getDataIndex(String("e")), 3);

    ASSERT_EQ(properties.readFile(fixture("no_trailing.txt")), 1);
    EXPECT_EQ(properties.getData(String("k")), nullptr);
    EXPECT_EQ(properties.size(), 2);
}

// After removeAllKeys, no key or position finds anything, yet size still reports the 3 pairs read,
// and addKey keeps working.
TEST(PropertiesTest, RemoveAllKeysEmptiesTheTextButKeepsSize) {
    Properties properties;
    ASSERT_EQ(properties.readFile(fixture("lf.txt")), 1);
    properties.removeAllKeys();
    EXPECT_EQ(properties.size(), 3);
    for (const char* key : {"name", "size", "last"}) {
        EXPECT_EQ(properties.getData(String(key)), nullptr) << key;
        EXPECT_EQ(properties.getDataIndex(String(key)), -1) << key;
    }
    EXPECT_EQ(properties.getData(0)->data, nullptr);
    EXPECT_EQ(properties.getKey(0)->data, nullptr);

    properties.addKey(String("after"), String("1"));
    EXPECT_EQ(shown(properties.getData(String("after"))), shown("1"));
}

// Uses the temporary directory that TempDirTest provides in dir.
class PropertiesFileTest : public TempDirTest {
protected:
};

// The key is 3000 bytes and the quoted value 2500 bytes, so reading must grow past its starting
// word buffer without cutting or merging words. The long pair must sit at position 1 between two
// short pairs.
TEST_F(PropertiesFileTest, WordsLongerThanTheStartingBufferAreReadWhole) {
    const std::string longKey(3000, 'k');
    const std::string longValue(2500, 'v');
    const std::string path = dir + "/long.txt";
    std::ofstream(path) << "short 1\n" << longKey << " \"" << longValue << "\"\nend 2\n";

    Properties properties;
    ASSERT_EQ(properties.readFile(String(path.c_str())), 1);
    EXPECT_EQ(properties.size(), 3);
    char* found = properties.getData(String(longKey.c_str()));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::string(found), longValue);
    EXPECT_EQ(std::string(properties.getKey(1)->data), longKey);
    EXPECT_EQ(shown(properties.getData(String("end"))), shown("2"));
}

TEST_F(PropertiesFileTest, WriteToFileWritesNothing) {
    Properties properties;
    ASSERT_EQ(properties.readFile(fixture("lf.txt")), 1);
    const std::string path = dir + "/out.txt";
    EXPECT_EQ(properties.writeToFile(String(path.c_str())), 0);
    struct stat info;
    // A nonzero stat result means no file was created at the path.
    EXPECT_NE(stat(path.c_str(), &info), 0);
}

}  // namespace

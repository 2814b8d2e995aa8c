/*
 * Checks that ExtProperties.readFile turns a text file into rows, where each row is a key word
 * followed by word pairs, and that getData finds a pair's value by row and pair position. The tree
 * helper flattens every row into one string, so a whole parse compares as one vector. It also
 * checks that each row's own data is "info". Fixed inputs come from the fixtures folder, and the
 * rest are written into the temporary folder by TempDirTest's write. A last group tests
 * ExtPropertiesElement lookups on a row built by hand.
 */
#include "foundation/ExtProperties.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The fixtures folder comes from a compile-time macro, and the trailing slash lets file names be
// appended directly.
const std::string kFixtures = std::string(DEMOPLAYER_FIXTURES) + "/extproperties/";

// Shows a looked-up text, with null kept apart from any text.
std::string shown(const char* text) { return text != nullptr ? std::string("\"") + text + "\"" : "null"; }

// Every row as "key: k=v k=v", so a whole tree compares in one line.
std::vector<std::string> tree(ExtProperties& properties) {
    std::vector<std::string> rows;
    // Before any read, rows is null, so an object that was never read compares as having no rows.
    if (properties.rows == nullptr) return rows;
    for (int r = 0; r < properties.rows->count; ++r) {
        ExtPropertiesElement* row = properties.rows->getObject(r);
        std::string line = shown(row->key.data) + ":";
        // Each pair shows as key=value in stored order, so "R a 1 b 2" gives "R: a=1 b=2".
        for (int c = 0; c < row->getSize(); ++c) line += " " + std::string(row->getKey(c)) + "=" + row->getData(c);
        rows.push_back(line);
        // Every row the reader builds carries the data text "info", so each flattened row is
        // checked for it here.
        EXPECT_EQ(shown(row->data.data), shown("info"));
    }
    return rows;
}

class ExtPropertiesTest : public TempDirTest {
protected:
};

TEST(ExtPropertiesFixtureTest, CrLfFileHasARowPerLine) {
    ExtProperties properties;
    properties.readFile((kFixtures + "rows_crlf.txt").c_str());
    // A CRLF ends a row, which gives two rows, and getData(row, pair) returns the pair's value,
    // e.g. (0, 1) is b's value "2".
    EXPECT_EQ(tree(properties), (std::vector<std::string>{"\"R\": a=1 b=2", "\"S\": c=3"}));
    EXPECT_EQ(shown(properties.getData(0, 1)), shown("2"));
    EXPECT_EQ(shown(properties.getData(1, 0)), shown("3"));
    // A pair or row past the end, or a negative index in either place, gives null instead of a
    // text.
    EXPECT_EQ(properties.getData(1, 1), nullptr);
    EXPECT_EQ(properties.getData(2, 0), nullptr);
    EXPECT_EQ(properties.getData(-1, 0), nullptr);
    EXPECT_EQ(properties.getData(0, -1), nullptr);
}

// A bare LF does not end a row, so the second line's words keep pairing inside the first row.
TEST(ExtPropertiesFixtureTest, LfOnlyFileIsOneRow) {
    ExtProperties properties;
    properties.readFile((kFixtures + "rows_lf.txt").c_str());
    // The trailing 3 has no partner and is dropped.
    EXPECT_EQ(tree(properties), (std::vector<std::string>{"\"R\": a=1 b=2 S=c"}));
    EXPECT_EQ(properties.getData(1, 0), nullptr);
}

TEST_F(ExtPropertiesTest, RowsFromTexts) {
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    // Each case pairs a file text with its expected flattened rows; the blank lines between rows
    // add no rows, and a row of only spaces keeps a null key.
    const Case cases[] = {
        // An odd row pairs its last word with the next row's key, which
        // still starts that row.
        {"R a 1 b\r\nS c 3\r\n", {"\"R\": a=1 b=S", "\"S\": c=3"}},
        // A value that ends the text is not stored.
        {"R a 1 b 2", {"\"R\": a=1"}},
        {"R a 1\r\nS c 3", {"\"R\": a=1", "\"S\":"}},
        // A CR inside quotes does not end the row.
        {"R \"x\r\ny\" 1\r\nS c 3\r\n", {"\"R\": x\r\ny=1", "\"S\": c=3"}},
        // An absent word ("") drops its pair.
        {"R \"\" 1 a 2\r\n", {"\"R\": a=2"}},
        {"R a 1\r\n\r\n\r\nS c 3\r\n", {"\"R\": a=1", "\"S\": c=3"}},
        {" \r\n ", {"null:"}},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps one parse from carrying rows into the next.
        ExtProperties properties;
        properties.readFile(write("rows.txt", c.text).c_str());
        EXPECT_EQ(tree(properties), c.rows) << c.text;
    }
}

TEST_F(ExtPropertiesTest, NothingToReadGivesNoRows) {
    ExtProperties properties;
    // Before any read, both lookups and newRowOrNot give null rather than failing.
    EXPECT_EQ(properties.getData(0, 0), nullptr);
    EXPECT_EQ(properties.newRowOrNot(), nullptr);

    properties.readFile((dir + "/missing.txt").c_str());
    // Even a missing file leaves an empty rows list behind, and the lines that follow dereference
    // it.
    ASSERT_NE(properties.rows, nullptr);
    EXPECT_EQ(properties.rows->count, 0);
    EXPECT_EQ(properties.getData(0, 0), nullptr);

    properties.readFile(write("empty.txt", "").c_str());
    EXPECT_EQ(properties.rows->count, 0);
    // A null path is accepted and keeps the list empty.
    properties.readFile(nullptr);
    EXPECT_EQ(properties.rows->count, 0);
}

TEST_F(ExtPropertiesTest, SecondReadReplacesTheTreeAndTextsStayValid) {
    ExtProperties properties;
    properties.readFile((kFixtures + "rows_crlf.txt").c_str());
    char* kept = properties.getData(0, 0);
    // Lookups do not touch the text, so a kept text survives further lookups.
    properties.getData(1, 0);
    EXPECT_EQ(shown(kept), shown("1"));

    // The second read drops the first file's two rows, so only the new "T" row remains.
    properties.readFile(write("other.txt", "T x 9\r\n").c_str());
    EXPECT_EQ(tree(properties), (std::vector<std::string>{"\"T\": x=9"}));
}

// getKeyData compares case-sensitively ("K" misses) and returns the first matching pair, and a
// null key is found by a null lookup.
TEST(ExtPropertiesElementTest, LookupsByPositionAndKey) {
    ExtPropertiesElement row("R", "info");
    row.addLast("k", "1");
    row.addLast("k", "2");
    row.addLast("j", "3");
    row.addLast(nullptr, "absent");
    EXPECT_EQ(row.getSize(), 4);
    EXPECT_EQ(shown(row.getKeyData("k")), shown("1"));  // the first of two wins
    EXPECT_EQ(shown(row.getKeyData("j")), shown("3"));
    EXPECT_EQ(row.getKeyData("K"), nullptr);
    EXPECT_EQ(shown(row.getKeyData(nullptr)), shown("absent"));
    EXPECT_EQ(shown(row.getKey(1)), shown("k"));
    EXPECT_EQ(shown(row.getData(1)), shown("2"));
    EXPECT_EQ(row.getKey(4), nullptr);
    EXPECT_EQ(row.getData(-1), nullptr);

    // A row made with a null key and null data holds no key text, and lookups in it find nothing.
    ExtPropertiesElement empty(nullptr, nullptr);
    EXPECT_EQ(empty.key.data, nullptr);
    EXPECT_EQ(empty.getKeyData("k"), nullptr);
}

TEST_F(ExtPropertiesTest, ManyRowsAreBuiltAndReleased) {
    std::string text;
    // Each line is "rowN a N b x", so pair 0 holds N and pair 1 holds "x"; row 999 therefore gives
    // "999" and row 500 gives "x".
    for (int r = 0; r < 1000; ++r) text += "row" + std::to_string(r) + " a " + std::to_string(r) + " b x\r\n";
    ExtProperties properties;
    properties.readFile(write("many.txt", text).c_str());
    ASSERT_EQ(properties.rows->count, 1000);
    EXPECT_EQ(shown(properties.getData(999, 0)), shown("999"));
    EXPECT_EQ(shown(properties.getData(500, 1)), shown("x"));
}

}  // namespace

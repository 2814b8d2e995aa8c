#include "foundation/ConfigInput.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kFixtures = std::string(DEMOPLAYER_FIXTURES) + "/config/";

String fixture(const char* name) { return String((kFixtures + name).c_str()); }

// Shows a looked-up text, with null kept apart from any text.
std::string shown(const String* text) {
    if (text == nullptr) return "null";
    return text->data != nullptr ? std::string("\"") + text->data + "\"" : "<empty String>";
}
std::string shown(const char* text) { return text != nullptr ? std::string("\"") + text + "\"" : "null"; }

const char kErrorLine[] = "Couldnt read config file...\n";

class ConfigInputTest : public TempDirTest {
protected:
    String write(const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
        return String((dir + "/" + name).c_str());
    }

    // The whole error file, or "<none>" when it does not exist.
    std::string errorFile() {
        std::ifstream in(dir + "/Error/configInData.txt", std::ios::binary);
        if (!in) return "<none>";
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

// Runs action with the temp folder as the working directory, where the
// reader writes its error file.
template <typename Action>
void inDirectory(const std::string& dir, Action action) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    action();
    ASSERT_EQ(chdir(previous), 0);
}

TEST(ConfigInputLookupTest, TwoBlockFile) {
    ConfigInput config;
    config.readFile(fixture("two_blocks.txt"));
    EXPECT_EQ(config.getSize(), 2);
    EXPECT_EQ(config.pairCounts.count, 2);

    EXPECT_EQ(shown(config.getKey(0)), shown("light"));
    EXPECT_EQ(shown(config.getKey(1)), shown("dark"));
    EXPECT_EQ(config.getKey(-1), nullptr);
    EXPECT_EQ(config.getKey(2), nullptr);

    EXPECT_EQ(config.getStructSize(String("light")), 1);
    EXPECT_EQ(config.getStructSize(String("dark")), 3);
    EXPECT_EQ(config.getStructSize(String("Dark")), -1);

    EXPECT_EQ(shown(config.getData(0, 0)), shown("v"));
    // Light has one pair, so the search goes on into the next block.
    EXPECT_EQ(shown(config.getData(0, 2)), shown("3"));
    EXPECT_EQ(shown(config.getData(1, 2)), shown("3"));
    EXPECT_EQ(config.getData(1, 3), nullptr);
    EXPECT_EQ(config.getData(2, 0), nullptr);
    EXPECT_EQ(config.getData(-1, 0), nullptr);

    EXPECT_EQ(shown(config.getData(String("dark"), String("b"))), shown("2"));
    EXPECT_EQ(shown(config.getData(String("light"), String("k"))), shown("v"));
    EXPECT_EQ(config.getData(String("light"), String("b")), nullptr);
    EXPECT_EQ(shown(config.getData(String("dark"), 0)), shown("1"));
    EXPECT_EQ(config.getData(String("light"), 1), nullptr);

    // The returned texts are the object's own, rewritten by every lookup.
    String* found = config.getData(String("dark"), String("c"));
    EXPECT_EQ(found, config.value);
    EXPECT_EQ(shown(config.key), shown("c"));
    EXPECT_EQ(config.getKey(0), config.type);
}

TEST(ConfigInputLookupTest, RepeatedNamesAndIncompletePairs) {
    ConfigInput config;
    config.readFile(fixture("repeated.txt"));
    ASSERT_EQ(config.getSize(), 3);
    EXPECT_EQ(config.getStructSize(String("name")), 2);  // k "" is not complete
    EXPECT_EQ(config.getStructSize(String("other")), 1);

    struct ByName {
        const char* name;
        int n;
        const char* expected;
    };
    const ByName byPosition[] = {
        {"name", 0, "1"}, {"name", 1, "2"},
        {"name", 2, "5"},  // goes on into the next block of that name, counting from 0
        {"name", 3, nullptr}, {"other", 0, "5"}, {"other", 1, nullptr}, {"none", 0, nullptr},
    };
    for (const ByName& c : byPosition) {
        EXPECT_EQ(shown(config.getData(String(c.name), c.n)), shown(c.expected)) << c.name << " " << c.n;
    }

    struct ByKey {
        const char* name;
        const char* key;
        const char* expected;
    };
    const ByKey byKey[] = {
        {"name", "a", "1"},  {"other", "a", "5"},      {"name", "e", "5"},
        {"other", "c", nullptr},  // only in blocks of another name
        {"name", "k", nullptr},   // its value is absent
    };
    for (const ByKey& c : byKey) {
        EXPECT_EQ(shown(config.getData(String(c.name), String(c.key))), shown(c.expected)) << c.name << " " << c.key;
    }

    struct ByBlock {
        int b;
        int n;
        const char* expected;
    };
    // A block with too few pairs hands the search to the block b places after.
    const ByBlock byBlock[] = {{0, 2, "5"}, {1, 1, nullptr}, {2, 0, "3"}, {3, 0, nullptr}};
    for (const ByBlock& c : byBlock) {
        EXPECT_EQ(shown(config.getData(c.b, c.n)), shown(c.expected)) << c.b << " " << c.n;
    }
}

TEST_F(ConfigInputTest, TextEndsAndMalformedHeaders) {
    struct Case {
        const char* text;
        int size;
        const char* name;  // looked up with getStructSize and getData(name, 0)
        int structSize;
        const char* firstValue;
    };
    const Case cases[] = {
        // Nothing after the last "};": that block's count is not recorded.
        {"light {\n k v\n};\ndark {\n a 1\n b 2\n c 3\n};", 2, "dark", -1, "1"},
        // A value that ends the text is neither counted nor found.
        {"light {\n k v\n};\ndark {\n a 1", 2, "dark", -1, nullptr},
        // A brace joined to the name is no header: words go two at a time.
        {"light{\n k v\n};\ndark {\n a 1\n};\n", 1, "dark", 1, "1"},
        {"light{\n k v\n};\ndark {\n a 1\n};\n", 1, "light{", -1, nullptr},
        // An absent name is no header either, and it puts the count out of step.
        {"\"\" {\n x 1\n};\nname {\n a 1\n};\n", 0, "name", -1, "1"},
        // A lone "}" is an ordinary word.
        {"b {\n } x\n y 2\n};\n", 1, "b", 2, "x"},
        {"  \n", 0, "b", -1, nullptr},
    };
    int index = 0;
    for (const Case& c : cases) {
        ConfigInput config;
        config.readFile(write("case" + std::to_string(index++) + ".txt", c.text));
        EXPECT_EQ(config.getSize(), c.size) << c.text;
        EXPECT_EQ(config.getStructSize(String(c.name)), c.structSize) << c.text;
        EXPECT_EQ(shown(config.getData(String(c.name), 0)), shown(c.firstValue)) << c.text;
    }
}

TEST_F(ConfigInputTest, WalkByPositionCountsEveryTwoWordHeader) {
    ConfigInput config;
    config.readFile(write("joined.txt", "light{ k v };\ndark {\n a 1\n};\n"));
    EXPECT_EQ(config.getSize(), 1);
    EXPECT_EQ(shown(config.getKey(0)), shown("light{"));
    EXPECT_EQ(config.getKey(1), nullptr);  // beyond the one block counted
    config.input->resetScanWord();
    EXPECT_EQ(shown(config.getType(1)), shown("dark"));
    // Without a rewind the walk goes on from where the last one stopped and
    // takes the first pair of dark as a header.
    EXPECT_EQ(shown(config.getType(0)), shown("a"));
    config.input->resetScanWord();
    EXPECT_EQ(config.getKeyStructure(String("dark")), 1);
    EXPECT_EQ(config.blockIndex, 0);  // the malformed header is not counted
    EXPECT_EQ(shown(config.type), shown("dark"));
}

TEST_F(ConfigInputTest, FailedReadsAppendOneLineEach) {
    String missing((dir + "/missing.txt").c_str());
    String empty = write("empty.txt", "");
    ASSERT_EQ(mkdir((dir + "/Error").c_str(), 0700), 0);
    inDirectory(dir, [&] {
        ConfigInput config;
        config.readFile(missing);
        config.readFile(empty);
        config.readFile(String());
    });
    const std::string line = kErrorLine;
    EXPECT_EQ(line.size(), 28u);
    EXPECT_EQ(errorFile(), line + line + line);

    // A successful read adds nothing.
    inDirectory(dir, [&] {
        ConfigInput config;
        config.readFile(fixture("two_blocks.txt"));
    });
    EXPECT_EQ(errorFile(), line + line + line);
}

TEST_F(ConfigInputTest, FailedReadWithoutErrorFolderWritesNothing) {
    inDirectory(dir, [&] {
        ConfigInput config;
        config.readFile(String((dir + "/missing.txt").c_str()));
        EXPECT_EQ(config.getSize(), 0);
    });
    EXPECT_EQ(errorFile(), "<none>");
}

TEST_F(ConfigInputTest, FailedReadDropsTheTextButKeepsTheBlockCount) {
    ConfigInput config;
    EXPECT_EQ(config.getSize(), 0);
    EXPECT_EQ(config.getKey(0), nullptr);
    EXPECT_EQ(config.getData(String("dark"), 0), nullptr);

    config.readFile(fixture("two_blocks.txt"));
    ASSERT_EQ(config.getSize(), 2);
    inDirectory(dir, [&] { config.readFile(String((dir + "/missing.txt").c_str())); });
    EXPECT_EQ(config.getSize(), 2);
    EXPECT_EQ(config.pairCounts.count, 0);
    EXPECT_EQ(config.getKey(0), nullptr);
    EXPECT_EQ(config.getStructSize(String("dark")), -1);
    EXPECT_EQ(config.getData(0, 0), nullptr);
    EXPECT_EQ(config.getData(String("dark"), String("a")), nullptr);

    // A later read replaces text and counts.
    config.readFile(write("one.txt", "solo {\n x 1\n};\n"));
    EXPECT_EQ(config.getSize(), 1);
    EXPECT_EQ(config.getStructSize(String("solo")), 1);
    EXPECT_EQ(config.getStructSize(String("dark")), -1);
}

TEST_F(ConfigInputTest, WordsLongerThanTheStartingBufferAreReadWhole) {
    const std::string longName(1500, 'n');
    const std::string longValue(3000, 'v');
    ConfigInput config;
    config.readFile(write("long.txt", longName + " {\n k \"" + longValue + "\"\n};\n"));
    ASSERT_EQ(config.getSize(), 1);
    EXPECT_EQ(shown(config.getKey(0)), shown(longName.c_str()));
    EXPECT_EQ(shown(config.getData(String(longName.c_str()), String("k"))), shown(longValue.c_str()));
}

}  // namespace

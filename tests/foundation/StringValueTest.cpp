/*
 * Exercises the String value type, whose data and length tell apart a null form, which has no
 * buffer, from an allocated empty text. Every result goes through textOf, which reports the null
 * form as a marker and checks the terminator and length of any allocated form. Each expectation
 * therefore fixes both the content and the form. TempDir and readAll support the file-writing
 * cases by creating a private directory and reading files back byte for byte.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/String.h"

namespace {

const char* const kNull = "<null>";

// The text of s, or kNull for the null form; also checks that an allocated
// text ends with its NUL at length and holds no NUL before it.
std::string textOf(const String& s) {
    // The null form must also report length 0.
    if (s.data == nullptr) {
        EXPECT_EQ(s.length, 0);
        return kNull;
    }
    // Together these catch an unterminated buffer and an embedded NUL before length.
    EXPECT_EQ(s.data[s.length], 0);
    EXPECT_EQ(strlen(s.data), static_cast<size_t>(s.length));
    return std::string(s.data, static_cast<size_t>(s.length));
}

// The destructor unlinks each name that file() handed out and then removes the directory. file()
// only records a path; it creates nothing.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/stringvalue-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    ~TempDir() {
        for (const std::string& f : files_) unlink(f.c_str());
        rmdir(dir_.c_str());
    }
    std::string file(const char* name) {
        files_.push_back(dir_ + "/" + name);
        return files_.back();
    }

private:
    std::string dir_;
    std::vector<std::string> files_;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode returns NUL bytes and line ends exactly as written.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(StringValue, TheTwoEmptyFormsAndOrdinaryTextsCompare) {
    String null1;
    String null2(static_cast<const char*>(nullptr));
    String empty1("");
    String empty2(empty1);
    String abc("abc");
    String abd("abd");
    String ab("ab");

    struct Case {
        const char* name;
        const String* a;
        const String* b;
        bool equal;
        bool sameName;  // names: the two empty forms are one name
    };
    // Equality tells the two empty forms apart, while sameName treats them as one name. The table
    // checks both in both argument orders.
    const Case cases[] = {
        {"null == null", &null1, &null2, true, true},
        {"null != allocated empty", &null1, &empty1, false, true},
        {"allocated empty == allocated empty", &empty1, &empty2, true, true},
        {"allocated empty != text", &empty1, &abc, false, false},
        {"null != text", &null1, &abc, false, false},
        {"same text", &abc, &abc, true, true},
        {"same length, other bytes", &abc, &abd, false, false},
        {"prefix is not equal", &ab, &abc, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(*c.a == *c.b, c.equal) << c.name;
        EXPECT_EQ(*c.b == *c.a, c.equal) << c.name << " (swapped)";
        EXPECT_EQ(sameName(*c.a, *c.b), c.sameName) << c.name;
        EXPECT_EQ(sameName(*c.b, *c.a), c.sameName) << c.name << " (swapped)";
        EXPECT_EQ(sameName(c.a->data, c.b->data), c.sameName) << c.name << " (C texts)";
        // hasNoName is true exactly when length is 0, whichever empty form it is.
        EXPECT_EQ(hasNoName(*c.a), c.a->length == 0) << c.name;
    }

    // Comparing with a C text keeps the form distinction: "" matches only the allocated empty
    // text, and nullptr matches only the null form.
    EXPECT_FALSE(null1 == "");
    EXPECT_TRUE(empty1 == "");
    EXPECT_TRUE(null1 == static_cast<const char*>(nullptr));
    EXPECT_FALSE(empty1 == static_cast<const char*>(nullptr));
    EXPECT_TRUE(abc == "abc");
    EXPECT_FALSE(abc == "ABC");
}

TEST(StringValue, CopiesAndAssignmentsKeepTheForm) {
    String null;
    String empty("");
    String text("house");
    const String* none = nullptr;

    EXPECT_EQ(textOf(String(null)), kNull);
    EXPECT_EQ(textOf(String(empty)), "");
    EXPECT_EQ(textOf(String(text)), "house");
    // The pointer constructor copies the pointed-to String, keeping its form; a null pointer gives
    // the null form.
    EXPECT_EQ(textOf(String(&empty)), "");
    EXPECT_EQ(textOf(String(&null)), kNull);
    EXPECT_EQ(textOf(String(none)), kNull);

    String target("old text");
    target = empty;
    EXPECT_EQ(textOf(target), "");
    // Assigning the null form or nullptr drops the text and returns to the null form.
    target = null;
    EXPECT_EQ(textOf(target), kNull);
    target = "";
    EXPECT_EQ(textOf(target), "");
    target = static_cast<const char*>(nullptr);
    EXPECT_EQ(textOf(target), kNull);
    target = text;
    EXPECT_EQ(textOf(target), "house");
}

TEST(StringValue, NumbersBecomeTheirTexts) {
    struct Case {
        String value;
        const char* expected;
    };
    // Floats print with six decimals. 1e20f shows the float's exact stored value, and the sign of
    // -0.0 is kept.
    const Case cases[] = {
        {String(0), "0"},
        {String(-7), "-7"},
        {String(123456), "123456"},
        {String(1.5f), "1.500000"},
        {String(-0.25f), "-0.250000"},
        {String(-0.0f), "-0.000000"},
        {String(1e20f), "100000002004087734272.000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(textOf(c.value), c.expected);
}

TEST(StringValue, AppendingNumbersAndTexts) {
    String a;
    // Appending a number to the null form starts from an empty text.
    a += 12;
    EXPECT_EQ(textOf(a), "12");
    a += -3;
    EXPECT_EQ(textOf(a), "12-3");
    a += 1.5f;
    EXPECT_EQ(textOf(a), "12-31.500000");

    String f;
    f += -0.25f;
    EXPECT_EQ(textOf(f), "-0.250000");

    String t;
    t += "Group";
    EXPECT_EQ(textOf(t), "Group");
    t += "\n";
    EXPECT_EQ(textOf(t), "Group\n");
    // Appending null or the null form changes nothing.
    t += static_cast<const char*>(nullptr);
    t += String();
    EXPECT_EQ(textOf(t), "Group\n");
    t += String("\"");
    EXPECT_EQ(textOf(t), "Group\n\"");

    String n;
    n += String();
    EXPECT_EQ(textOf(n), kNull);
    n += static_cast<const char*>(nullptr);
    EXPECT_EQ(textOf(n), kNull);
    // Appending "" is what turns the null form into an allocated empty text.
    n += "";
    EXPECT_EQ(textOf(n), "");
}

TEST(StringValue, JoiningWithPlus) {
    String null;
    String empty("");
    String name("intro");

    EXPECT_EQ(textOf(String("data/Scene/") + name + ".lws"), "data/Scene/intro.lws");
    // A null side acts as empty. The result is the null form only when neither side has a buffer.
    EXPECT_EQ(textOf(null + "Group"), "Group");
    EXPECT_EQ(textOf(null + null), kNull);
    EXPECT_EQ(textOf(null + empty), "");
    EXPECT_EQ(textOf(empty + null), "");
    EXPECT_EQ(textOf(null + static_cast<const char*>(nullptr)), kNull);
    EXPECT_EQ(textOf(name + static_cast<const char*>(nullptr)), "intro");
    EXPECT_EQ(textOf(null + ""), "");
    EXPECT_EQ(textOf(empty + ""), "");
    EXPECT_EQ(textOf(name + name), "introintro");
}

TEST(StringValue, CutsAtACharacter) {
    enum Op { Back, Begining, ForwardBack, Folder };
    struct Case {
        const char* text;
        Op op;
        char ch;
        const char* expected;
    };
    const Case cases[] = {
        {"data/object/house.lwo", Back, '/', "house.lwo"},
        {"house.lwo", Begining, '.', "house"},
        {"house.lwo", Back, '/', kNull},
        {"dir/", Back, '/', kNull},
        {"data/object/house", Begining, '.', kNull},
        {"a.b.c", Begining, '.', "a.b"},
        {"a.b.c", ForwardBack, '.', "b.c"},
        {"a.", ForwardBack, '.', kNull},
        {"abc", ForwardBack, '.', kNull},
        {".lwo", Begining, '.', ""},
        {"", Back, '/', kNull},
        {"", Begining, '.', kNull},
        {nullptr, Back, '/', kNull},
        {nullptr, Begining, '.', kNull},
        {nullptr, ForwardBack, '.', kNull},
        // The file name of a path with either separator (ch unused).
        {"Objects\\cube.lwo", Folder, 0, "cube.lwo"},
        {"../Objects/cube.lwo", Folder, 0, "cube.lwo"},
        {"a\\b/c.lwo", Folder, 0, "c.lwo"},
        {"a/b\\c.lwo", Folder, 0, "c.lwo"},
        {"cube.lwo", Folder, 0, "cube.lwo"},
        {"Objects/", Folder, 0, kNull},
        {"Objects\\", Folder, 0, kNull},
        {"", Folder, 0, ""},
        {nullptr, Folder, 0, kNull},
    };
    // When ch is missing, or nothing follows it, the result is the null form. A cut with nothing
    // before ch gives an empty text, as ".lwo" shows. cutTheFolder on "" keeps an empty text,
    // where cutTheBack gives null.
    for (const Case& c : cases) {
        String s(c.text);
        if (c.op == Back) s.cutTheBack(c.ch);
        if (c.op == Begining) s.cutTheBegining(c.ch);
        if (c.op == ForwardBack) s.seekForwardAndCutTheBack(c.ch);
        if (c.op == Folder) s.cutTheFolder();
        EXPECT_EQ(textOf(s), c.expected) << (c.text ? c.text : "null") << " op " << c.op;
    }

    // The way callers take a file's base name from its path.
    String path("data/object/house.lwo");
    path.cutTheBack('/');
    path.cutTheBegining('.');
    EXPECT_EQ(textOf(path), "house");
    EXPECT_TRUE(path == "house");
}

TEST(StringValue, FrontAndBackChecks) {
    struct Case {
        const char* text;
        int front;  // checkFront("data/")
        int back;   // checkBack("_ALFA.rgb")
    };
    const Case cases[] = {
        {nullptr, 0, 0},
        {"", 0, 0},
        {"ALFA.rgb", 0, 0},
        {"_ALFA.rgb", 0, 1},
        {"data/wall_ALFA.rgb", 1, 1},
        {"data/wall_alfa.rgb", 1, 0},
        {"data", 0, 0},
    };
    for (const Case& c : cases) {
        String s(c.text);
        // A null text matches no non-empty pattern. Matching is case sensitive, as the lower-case
        // "alfa" case shows.
        EXPECT_EQ(s.checkFront("data/"), c.front) << (c.text ? c.text : "null");
        EXPECT_EQ(s.checkBack("_ALFA.rgb"), c.back) << (c.text ? c.text : "null");
    }
    String s("abc");
    // An empty pattern matches at either end.
    EXPECT_EQ(s.checkFront(""), 1);
    EXPECT_EQ(s.checkBack(""), 1);
}

TEST(StringValue, NumberReadings) {
    String null;
    // The null form reads as 0 and is not an integer.
    EXPECT_EQ(null.isItAInt(), 0);
    EXPECT_EQ(null.stringToInt(), 0);
    EXPECT_EQ(null.stringToFloat(), 0.0f);

    String number("-42");
    EXPECT_EQ(number.isItAInt(), 1);
    EXPECT_EQ(number.stringToInt(), -42);
    String fraction("2.5");
    EXPECT_EQ(fraction.stringToFloat(), 2.5f);
}

// Run under the sanitizer build: every case reads its source from the buffer
// the operation replaces.
TEST(StringValue, AssigningItsOwnTextIsSafe) {
    String s("abcdef");
    s = s.data;
    EXPECT_EQ(textOf(s), "abcdef");

    // The source starts one byte into the buffer being replaced and takes 2 bytes.
    s.setString(s.data + 1, 2);
    EXPECT_EQ(textOf(s), "bc");

    s = s;
    EXPECT_EQ(textOf(s), "bc");

    s += s.data;
    EXPECT_EQ(textOf(s), "bcbc");

    s += s;
    EXPECT_EQ(textOf(s), "bcbcbcbc");

    // A length of 0 gives the allocated empty text, not the null form.
    s.setString(s.data, 0);
    EXPECT_EQ(textOf(s), "");

    // The cut keeps the larger buffer; assigning from inside it still works.
    String path("dir/file.ext");
    path.cutTheBegining('.');
    // After the cut, path.data holds "dir/file", so data + 4 points at "file".
    path = path.data + 4;
    EXPECT_EQ(textOf(path), "file");
}

TEST(StringValue, SetStringTakesExactlyTheGivenBytes) {
    String s("old");
    s.setString("abcdef", 3);
    EXPECT_EQ(textOf(s), "abc");
    // A null source gives the null form whatever length is asked.
    s.setString(static_cast<const char*>(nullptr), 3);
    EXPECT_EQ(textOf(s), kNull);
    s.setString("x", 0);
    EXPECT_EQ(textOf(s), "");
    // A negative length would ask for no buffer at all; it leaves no text.
    s.setString("abc", -1);
    EXPECT_EQ(textOf(s), kNull);
}

TEST(StringValue, WritesAndAppendsFiles) {
    TempDir dir;
    std::string file = dir.file("listing.doc");

    EXPECT_EQ(String("a much longer old content").writeToFile(file.c_str()), 1);
    // The shorter text replaces the longer file completely, so the file is truncated rather than
    // overwritten in place.
    EXPECT_EQ(String("abc").writeToFile(file.c_str()), 1);
    EXPECT_EQ(readAll(file), "abc");

    // The null form writes a single NUL byte and still returns 1.
    EXPECT_EQ(String().writeToFile(file.c_str()), 1);
    EXPECT_EQ(readAll(file), std::string(1, '\0'));

    // A null file name returns 2 instead of 1.
    EXPECT_EQ(String("x").writeToFile(nullptr), 2);

    std::string lines = dir.file("lines.doc");
    String a("a");
    a.writeLineToFileEnd(lines.c_str());
    a.writeLineToFileEnd(lines.c_str());
    // An allocated empty text appends just the newline.
    String("").writeLineToFileEnd(lines.c_str());
    EXPECT_EQ(readAll(lines), "a\na\n\n");

    std::string untouched = dir.file("untouched.doc");
    // The null form writes nothing and does not even create the file.
    String().writeLineToFileEnd(untouched.c_str());
    EXPECT_NE(access(untouched.c_str(), F_OK), 0);
}

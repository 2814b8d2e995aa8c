// Names from files made safe to print: printable text (ASCII and valid
// UTF-8) unchanged, every control byte and every byte outside valid UTF-8
// escaped.
#include "foundation/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/String.h"

// The expected forms follow one scheme. ESC prints as \e; CR, LF and tab print as \r, \n and \t;
// every other control byte prints as \x with two lowercase hex digits. Each byte that is not part
// of a valid printable UTF-8 sequence is escaped on its own, so in "\xe2\x82" "a" both cut bytes
// are escaped and the a is kept.
TEST(PrintableTextTest, ControlBytesAndInvalidUtf8AreEscapedPrintableTextIsNot) {
    // No text here holds a NUL byte, because the C-text and String forms below would stop at it
    // while the length form would not.
    const struct {
        const char* what;
        std::string text;
        std::string printed;
    } cases[] = {
        {"printable ASCII", "data/Scene/intro 2.lws", "data/Scene/intro 2.lws"},
        {"quotes, backslashes and the other marks", "a\\b\"c'~!{}", "a\\b\"c'~!{}"},
        {"nothing", "", ""},
        {"a title change and colours", "\x1b]0;T\x07\x1b[31mred\x1b[0m.png", "\\e]0;T\\x07\\e[31mred\\e[0m.png"},
        {"a carriage return over the line", "name\rX", "name\\rX"},
        {"line end and tab", "a\nb\tc", "a\\nb\\tc"},
        {"the other C0 controls", std::string("\x01\x08\x0b\x0c\x1f", 5), "\\x01\\x08\\x0b\\x0c\\x1f"},
        {"delete", "a\x7f" "b", "a\\x7fb"},
        {"UTF-8 of printable characters", "tr\xc3\xa4" "d \xe2\x82\xac \xf0\x9f\x8e\xac",
         "tr\xc3\xa4" "d \xe2\x82\xac \xf0\x9f\x8e\xac"},
        {"the first and last characters of each length", "\xc2\xa0\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80"
                                                         "\xf4\x8f\xbf\xbf",
         "\xc2\xa0\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"},
        {"C1 controls in UTF-8 (CSI, NEL)", "a\xc2\x9b" "31m\xc2\x85", "a\\xc2\\x9b31m\\xc2\\x85"},
        {"a lone CSI byte", "a\x9b" "31mred", "a\\x9b31mred"},
        {"Latin-1 text, not UTF-8", "tr\xe4" "d", "tr\\xe4d"},
        {"a sequence cut short by the end", "a\xe2\x82", "a\\xe2\\x82"},
        {"a sequence cut short by an ASCII byte", "\xe2\x82" "a", "\\xe2\\x82a"},
        {"overlong forms", "\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf\\xf0\\x80\\x80\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"above U+10FFFF and bytes no character has", "\xf4\x90\x80\x80\xf5\xff",
         "\\xf4\\x90\\x80\\x80\\xf5\\xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three overloads get the same bytes and must give the same printed form.
        EXPECT_EQ(PrintableText::of(c.text.c_str()), c.printed);
        EXPECT_EQ(PrintableText::of(String(c.text.c_str())), c.printed);
        EXPECT_EQ(PrintableText::of(c.text.data(), c.text.size()), c.printed);
    }
}

TEST(PrintableTextTest, NullTextsPrintNothing) {
    EXPECT_EQ(PrintableText::of(static_cast<const char*>(nullptr)), "");
    // A null pointer prints nothing even when a nonzero length comes with it.
    EXPECT_EQ(PrintableText::of(nullptr, 4), "");
    EXPECT_EQ(PrintableText::of(String()), "");
}

#pragma once

#include <cstddef>
#include <string>

class String;

// A name taken from a file's content (a scene name, a texture or image name,
// a path built from one), made safe to print on a terminal. Such a file may
// come from anyone, and a terminal takes the control bytes of a name for
// commands: ESC sequences change the title or the colours, a CR writes the
// rest of the line over what came before.
//
// Every byte that is not printable text is written as an escape: ESC as
// "\e", CR, LF and TAB as "\r", "\n" and "\t", every other one as "\xNN"
// (two lower-case hex digits): the other C0 controls, DEL, each byte of a
// C1 control written in UTF-8 (U+0080..U+009F), and each byte that is not
// part of a valid UTF-8 sequence (a lone 0x9B is CSI on an 8-bit
// terminal). Printable ASCII and valid UTF-8 of other characters stay as
// they are, the backslash too, so a printable name prints unchanged.
class PrintableText {
public:
    // The first length bytes of text so escaped; "" for a null text.
    static std::string of(const char* text, size_t length);
    // The whole NUL-terminated text; "" for a null text.
    static std::string of(const char* text);
    // The text of a String; "" for the null text.
    static std::string of(const String& text);
};

#include "foundation/PrintableText.h"

#include <cstring>

#include "foundation/String.h"

namespace {

const unsigned char kEscape = 0x1B;
const unsigned char kDelete = 0x7F;

bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The length of the valid UTF-8 sequence of a character U+0080 or above
// that begins at bytes[0] (n bytes are left); 0 when it is not one: a lone
// continuation byte, a lead byte that no character has (C0, C1, F5..FF), a
// sequence cut short, an overlong form, a surrogate or a code point above
// U+10FFFF.
size_t validSequenceAt(const unsigned char* bytes, size_t n) {
    const unsigned char lead = bytes[0];
    size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;   // overlong below U+0800
        if (lead == 0xED) secondHigh = 0x9F;  // surrogates U+D800..U+DFFF
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;   // overlong below U+10000
        if (lead == 0xF4) secondHigh = 0x8F;  // above U+10FFFF
    }
    if (length == 0 || n < length) return 0;
    if (bytes[1] < secondLow || bytes[1] > secondHigh) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!isContinuation(bytes[i])) return 0;
    }
    return length;
}

// U+0080..U+009F in UTF-8: C2 80 .. C2 9F.
bool isC1Control(const unsigned char* bytes, size_t length) {
    return length == 2 && bytes[0] == 0xC2 && bytes[1] <= 0x9F;
}

void addHexEscape(std::string& out, unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

// The short escape of a control byte that has one ("\e" for ESC); null
// for the others.
const char* shortEscapeOf(unsigned char byte) {
    if (byte == kEscape) return "\\e";
    if (byte == '\r') return "\\r";
    if (byte == '\n') return "\\n";
    if (byte == '\t') return "\\t";
    return nullptr;
}

void addControlEscape(std::string& out, unsigned char byte) {
    const char* shortEscape = shortEscapeOf(byte);
    if (shortEscape != nullptr) {
        out += shortEscape;
    } else {
        addHexEscape(out, byte);
    }
}

}  // namespace

std::string PrintableText::of(const char* text, size_t length) {
    std::string out;
    if (text == nullptr) return out;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    out.reserve(length);
    size_t i = 0;
    while (i < length) {
        const unsigned char byte = bytes[i];
        if (byte >= 0x20 && byte < kDelete) {
            out += static_cast<char>(byte);
            ++i;
        } else if (byte < 0x80) {
            addControlEscape(out, byte);
            ++i;
        } else {
            const size_t sequence = validSequenceAt(bytes + i, length - i);
            if (sequence == 0) {
                addHexEscape(out, byte);
                ++i;
            } else if (isC1Control(bytes + i, sequence)) {
                addHexEscape(out, bytes[i]);
                addHexEscape(out, bytes[i + 1]);
                i += sequence;
            } else {
                out.append(text + i, sequence);
                i += sequence;
            }
        }
    }
    return out;
}

std::string PrintableText::of(const char* text) { return of(text, text != nullptr ? strlen(text) : 0); }

std::string PrintableText::of(const String& text) {
    return of(text.data, text.data != nullptr && text.length > 0 ? static_cast<size_t>(text.length) : 0);
}

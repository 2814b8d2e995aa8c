// Feeds arbitrary text to the number conversions and the C-text helpers: the
// first byte picks a separator character, the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/Parse.h"
#include "foundation/StringTools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    char ch = static_cast<char>(data[0]);
    // The buffer holds the size-1 bytes after the separator plus a closing NUL.
    char* text = static_cast<char*>(malloc(size));
    memcpy(text, data + 1, size - 1);
    // A NUL inside the input ends the text early: a separator and then "a", NUL, "b" give len 1.
    text[size - 1] = 0;
    int len = static_cast<int>(strlen(text));

    Parse parse;
    parse.isItAInt(text);
    parse.stringToInt(text);
    float value = parse.stringToFloat(text);
    int outLength = 0;
    free(parse.floatToString(value, &outLength));
    // The float and the int are turned back into text, and each buffer that comes back is freed
    // here.
    free(parse.intToString(parse.stringToInt(text), &outLength));

    StringTools tools;
    const char* dir = "data/";
    // 5 is the length of "data/" and 4 the length of ".lws".
    tools.theFilePathIsNotUnder(text, len, dir, 5);
    tools.isStringSmaller(text, len, dir, 5);
    tools.isStringValueSmaller(text, len, dir, 5);
    tools.checkBack(text, len, ".lws", 4);
    tools.checkFront(text, len, dir, 5);
    tools.backFind(text, ch);
    tools.forwardFind(text, ch);

    using Cut = char* (StringTools::*)(char*, int*, char);
    const Cut cuts[] = {&StringTools::cutTheBack, &StringTools::cutTheBegining,
                        &StringTools::seekForwardAndCutTheBack, &StringTools::seekForwardAndCutTheBegining};
    for (Cut cut : cuts) {
        int cutLength = len;
        // Each cut works on a fresh copy, and what it returns is freed; the length it reports must
        // equal the returned text's length.
        char* result = (tools.*cut)(strdup(text), &cutLength, ch);
        if (result != nullptr && static_cast<int>(strlen(result)) != cutLength) abort();
        free(result);
    }
    free(text);
    return 0;
}

#include "engine/WordList.h"

#include "assets/Loader.h"
#include "foundation/StringInput.h"

int WordList::read(const String& path) {
    words.removeAllStrings();
    StringInput input;
    int status = input.readFile(path);
    if (status != 1) return status;
    for (;;) {
        char* word = input.scanWord();
        // Status 0 here also means nothing followed the word just scanned.
        if (input.getScanWordStatus() == 0) break;
        if (word == nullptr) continue;  // an empty quoted word: the scan moved past it
        String text(word);
        if (hasNoName(text) || Loader::leavesItsFolder(text)) continue;
        words.addLast(text);
    }
    return status;
}

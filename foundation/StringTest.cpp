#include "foundation/StringTest.h"

#include "foundation/String.h"
#include "foundation/StringInput.h"
#include "foundation/System.h"

void StringTest::run() {
    StringInput input;
    input.readFile(String("data/firstFormData.txt"));
    input.resetBackScanWord();
    const char* text = input.getInternBuffer();
    int count = 0;
    while (input.getScanWordStatus() != 0) {
        String found(input.backScanWord());
        if (input.getScanWordStatus() == 0) break;
        // After a backward scan position() is the index of the word's first byte.
        if (text != nullptr) System::println(text[input.position()]);
        System::println(found);
        ++count;
    }
    System::println(count);
}

#pragma once

// Self-test of the tokenizer's backward scan: prints the words of
// "data/firstFormData.txt" last first, each preceded by its first character,
// and then their number.
class StringTest {
public:
    StringTest() {}
    ~StringTest() {}

    void run();
};

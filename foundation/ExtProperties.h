#pragma once

#include "foundation/ExtPropertiesElement.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/StringInput.h"

// A row-structured key/value text. Each row begins with a word naming the
// row; the words after it pair up as key and value. Rows end at a CR, so a
// text with CR-LF line ends has a row per line while a text with LF alone is
// one row. readFile builds the whole tree at once; lookups then walk it by
// position and never touch the text again.
//
// The words pair up without looking back at the row end: a row with an odd
// number of words after its key pairs its last word with the next row's
// first word, which then still starts that row. The last word of the text
// is read only when white space follows it.
class ExtProperties {
public:
    bool newRow;  // the next word to be read begins a row
    ObjectLinkedList<ExtPropertiesElement>* rows;  // null until readFile
    StringInput* input;                            // null until readFile

    ExtProperties();
    ~ExtProperties();

    ExtProperties(const ExtProperties&) = delete;
    ExtProperties& operator=(const ExtProperties&) = delete;

    // Builds the rows from the file in place of any earlier ones; a file that
    // cannot be read gives no rows.
    void readFile(const char* path);

    // Value of pair c of row r; null outside the rows and pairs or before any
    // readFile. Valid until the next readFile or the object's end.
    char* getData(int r, int c);

    // The next word (valid until the next scan), or null when the text is
    // used up, even when a word ended it exactly. Sets newRow when the word
    // begins a row; the tokenizer then stands before that word again.
    char* newRowOrNot();

private:
    void release();
    void buildRows();
};

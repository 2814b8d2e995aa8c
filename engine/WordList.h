#pragma once

#include "foundation/String.h"
#include "foundation/StringLinkedList.h"

// The words of a word-list file, in file order (a word may repeat). Words
// are split as every text file of the system is (TAB, LF, CR and SPACE; a
// word opening with a double quote runs to the next one), and a word counts
// only when at least one more byte follows it, so a list whose last word
// ends the file loses that word. Words name models and textures that become
// paths, so a word that would leave its folder (absolute, or with a ".."
// component: Loader::leavesItsFolder) is dropped, as is an empty quoted word.
class WordList {
public:
    StringLinkedList words;

    // Replaces the words with those of the file. Returns the file status
    // (1 read; 0 missing, 2 no path, 3 empty or unreadable: no words).
    int read(const String& path);
};

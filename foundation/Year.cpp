/*
 * Holds, as malloc'd text freed by the destructor, the "%Y" rendering of a given time or of
 * std::time, with length set through format.
 */
#include "foundation/Year.h"

#include <cstdlib>
#include <ctime>

#include "foundation/LocalTimeText.h"

Year::Year(long time) : text(nullptr), length(0) { text = get(time); }

Year::Year() : text(nullptr), length(0) { text = get(static_cast<long>(std::time(nullptr))); }

Year::~Year() { free(text); }

char* Year::get(long time) { return LocalTimeText::format(time, "%Y", &length); }

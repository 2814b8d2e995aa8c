/*
 * Each constructor keeps get's buffer in text; the destructor frees it, and freeing a taken-over
 * null text does nothing.
 */
#include "foundation/Second.h"

#include <cstdlib>
#include <ctime>

#include "foundation/LocalTimeText.h"

Second::Second(long time) : text(nullptr), length(0) { text = get(time); }

Second::Second() : text(nullptr), length(0) { text = get(static_cast<long>(std::time(nullptr))); }

Second::~Second() { free(text); }

char* Second::get(long time) { return LocalTimeText::format(time, "%S", &length); }

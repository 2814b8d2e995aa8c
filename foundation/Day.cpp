/*
 * Keeps the two-digit day of the month of a time as owned text, formatted through LocalTimeText
 * with the pattern %d.
 */
#include "foundation/Day.h"

#include <cstdlib>
#include <ctime>

#include "foundation/LocalTimeText.h"

Day::Day(long time) : text(nullptr), length(0) { text = get(time); }

Day::Day() : text(nullptr), length(0) { text = get(static_cast<long>(std::time(nullptr))); }

Day::~Day() { free(text); }

char* Day::get(long time) { return LocalTimeText::format(time, "%d", &length); }

/*
 * Holds the month number of a given or present time as owned text from LocalTimeText, freed with
 * the object.
 */
#include "foundation/Month.h"

#include <cstdlib>
#include <ctime>

#include "foundation/LocalTimeText.h"

Month::Month(long time) : text(nullptr), length(0) { text = get(time); }

Month::Month() : text(nullptr), length(0) { text = get(static_cast<long>(std::time(nullptr))); }

Month::~Month() { free(text); }

char* Month::get(long time) { return LocalTimeText::format(time, "%m", &length); }

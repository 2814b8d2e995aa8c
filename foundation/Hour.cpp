/*
 * Formats the hour of a time through LocalTimeText with the %H pattern; text owns the result until
 * destruction.
 */
#include "foundation/Hour.h"

#include <cstdlib>
#include <ctime>

#include "foundation/LocalTimeText.h"

Hour::Hour(long time) : text(nullptr), length(0) { text = get(time); }

// The present time from std::time is used.
Hour::Hour() : text(nullptr), length(0) { text = get(static_cast<long>(std::time(nullptr))); }

Hour::~Hour() { free(text); }

char* Hour::get(long time) { return LocalTimeText::format(time, "%H", &length); }

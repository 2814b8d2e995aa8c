/*
 * Holds the minutes of a given or present time as owned text, made by LocalTimeText and freed with
 * the object.
 */
#include "foundation/Minutes.h"

#include <cstdlib>
#include <ctime>

#include "foundation/LocalTimeText.h"

Minutes::Minutes(long time) : text(nullptr), length(0) { text = get(time); }

Minutes::Minutes() : text(nullptr), length(0) { text = get(static_cast<long>(std::time(nullptr))); }

Minutes::~Minutes() { free(text); }

char* Minutes::get(long time) { return LocalTimeText::format(time, "%M", &length); }

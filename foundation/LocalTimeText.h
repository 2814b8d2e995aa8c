#pragma once

// The text of one strftime field of a time in local time, shared by the date
// classes (Day, Month, Year, Hour, Minutes, Second).
class LocalTimeText {
public:
    // A new 66-byte malloc'd buffer (the caller's) with time formatted by
    // format; *length is set to its characters. Null when the time cannot be
    // converted or formatted, leaving *length as it was.
    static char* format(long time, const char* format, int* length);
};

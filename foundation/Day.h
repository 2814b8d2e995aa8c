#pragma once

// One calendar field of a time as local-time text: the day of the month, 01-31.
// The object owns text and frees it when destroyed; a reader that keeps the
// buffer takes it over by setting text to null. text is null (length 0) when
// the time cannot be converted.
class Day {
public:
    char* text;
    int length;

    explicit Day(long time);
    // The field of the present time.
    Day();
    ~Day();

    Day(const Day&) = delete;
    Day& operator=(const Day&) = delete;

    // A new 66-byte buffer (the caller's) with the field of time, setting
    // length; null when the time cannot be converted or formatted, leaving
    // length as it was.
    char* get(long time);
};

#pragma once

// One calendar field of a time as local-time text: the hour of the 24-hour clock, 00-23.
// The object owns text and frees it when destroyed; a reader that keeps the
// buffer takes it over by setting text to null. text is null (length 0) when
// the time cannot be converted.
class Hour {
public:
    char* text;
    int length;

    explicit Hour(long time);
    // The field of the present time.
    Hour();
    ~Hour();

    Hour(const Hour&) = delete;
    Hour& operator=(const Hour&) = delete;

    // A new 66-byte buffer (the caller's) with the field of time, setting
    // length; null when the time cannot be converted or formatted, leaving
    // length as it was.
    char* get(long time);
};

#pragma once

// One calendar field of a time as local-time text: the minutes, 00-59.
// The object owns text and frees it when destroyed; a reader that keeps the
// buffer takes it over by setting text to null. text is null (length 0) when
// the time cannot be converted.
class Minutes {
public:
    char* text;
    int length;

    explicit Minutes(long time);
    // The field of the present time.
    Minutes();
    ~Minutes();

    Minutes(const Minutes&) = delete;
    Minutes& operator=(const Minutes&) = delete;

    // A new 66-byte buffer (the caller's) with the field of time, setting
    // length; null when the time cannot be converted or formatted, leaving
    // length as it was.
    char* get(long time);
};

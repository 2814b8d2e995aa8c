#pragma once

// One calendar field of a time as local-time text: the month, 01-12.
// The object owns text and frees it when destroyed; a reader that keeps the
// buffer takes it over by setting text to null. text is null (length 0) when
// the time cannot be converted.
class Month {
public:
    char* text;
    int length;

    explicit Month(long time);
    // The field of the present time.
    Month();
    ~Month();

    Month(const Month&) = delete;
    Month& operator=(const Month&) = delete;

    // A new 66-byte buffer (the caller's) with the field of time, setting
    // length; null when the time cannot be converted or formatted, leaving
    // length as it was.
    char* get(long time);
};

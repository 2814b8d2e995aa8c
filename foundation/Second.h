#pragma once

// One calendar field of a time as local-time text: the seconds, 00-60.
// The object owns text and frees it when destroyed; a reader that keeps the
// buffer takes it over by setting text to null. text is null (length 0) when
// the time cannot be converted.
class Second {
public:
    char* text;
    int length;

    explicit Second(long time);
    // The field of the present time.
    Second();
    ~Second();

    Second(const Second&) = delete;
    Second& operator=(const Second&) = delete;

    // A new 66-byte buffer (the caller's) with the field of time, setting
    // length; null when the time cannot be converted or formatted, leaving
    // length as it was.
    char* get(long time);
};

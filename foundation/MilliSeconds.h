#pragma once

// One reading of the wall clock. milliseconds is a 32-bit count that wraps
// (about every 49.7 days), so only differences of two readings mean anything,
// and those are taken modulo 2^32.
class MilliSeconds {
public:
    int microseconds;  // within the second of the reading, 0..999999
    int milliseconds;  // seconds * 1000 + microseconds / 1000, wrapping
    int seconds;       // seconds of the reading

    MilliSeconds();
    ~MilliSeconds() {}

    // Takes a new reading.
    void get();

    // The distance between milliseconds and value on the wrapping 32-bit
    // count: the shorter way round, so a pair of readings on both sides of
    // the wrap is as far apart as they really are.
    long timeDifference(long value);

    // Turns this (later) reading into its difference to other (the earlier):
    // seconds becomes the difference of the seconds; microseconds the
    // difference of the microseconds within one second, or else the seconds
    // difference * 1000 plus the later minus the earlier microseconds.
    // milliseconds is left alone. The two readings may exchange their
    // seconds and microseconds on the way.
    MilliSeconds& timeDifference(MilliSeconds& other);

    // seconds * 1000 + microseconds / 1000 on the wrapping 32-bit count.
    static int toMilliseconds(int seconds, int microseconds);
};

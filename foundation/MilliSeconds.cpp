#include "foundation/MilliSeconds.h"

#include <sys/time.h>

#include <cstdint>

namespace {

// Narrows a count taken modulo 2^32 to the int fields.
int wrapToInt(uint32_t value) { return static_cast<int>(value); }

}  // namespace

MilliSeconds::MilliSeconds() : microseconds(0), milliseconds(0), seconds(0) { get(); }

void MilliSeconds::get() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    seconds = wrapToInt(static_cast<uint32_t>(now.tv_sec));
    microseconds = static_cast<int>(now.tv_usec);
    milliseconds = toMilliseconds(seconds, microseconds);
}

// Unsigned arithmetic: seconds * 1000 passes 2^31 for every present date.
int MilliSeconds::toMilliseconds(int seconds, int microseconds) {
    uint32_t ms = static_cast<uint32_t>(seconds) * 1000u +
                  static_cast<uint32_t>(microseconds / 1000);
    return wrapToInt(ms);
}

long MilliSeconds::timeDifference(long value) {
    uint32_t forward = static_cast<uint32_t>(milliseconds) - static_cast<uint32_t>(value);
    uint32_t backward = 0u - forward;
    return static_cast<long>(forward < backward ? forward : backward);
}

MilliSeconds& MilliSeconds::timeDifference(MilliSeconds& other) {
    if (other.seconds < seconds) {
        int s = seconds;
        seconds = other.seconds;
        other.seconds = s;
        int us = microseconds;
        microseconds = other.microseconds;
        other.microseconds = us;
    }
    // Now this holds the earlier reading and other the later one.
    uint32_t secondsApart = static_cast<uint32_t>(other.seconds) - static_cast<uint32_t>(seconds);
    if (secondsApart == 0) {
        if (microseconds > other.microseconds) {
            int us = microseconds;
            microseconds = other.microseconds;
            other.microseconds = us;
        }
        microseconds = other.microseconds - microseconds;
    } else {
        // Mixed units as the engine's run loop expects: whole seconds count
        // 1000, the part within the second counts in microseconds.
        uint32_t mixed = secondsApart * 1000u + static_cast<uint32_t>(other.microseconds) -
                         static_cast<uint32_t>(microseconds);
        microseconds = wrapToInt(mixed);
    }
    seconds = wrapToInt(secondsApart);
    return *this;
}

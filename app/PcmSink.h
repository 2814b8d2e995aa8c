#pragma once

// Where the audio device sends its samples: a table of functions over a
// context. The device uses ALSA (AlsaOutput) unless a test puts its own sink
// in place to watch the order and the pace of what is played.
struct PcmSink {
    void* context;
    // Opens the named output; false when it is not there.
    bool (*open)(void* context, const char* name);
    // Sets the sample format to come: 16-bit, channels interleaved.
    bool (*configure)(void* context, int channels, int rate);
    // Takes up to frames sample frames. Returns how many it took, 0 when the
    // output had no room (after waiting a short while), or -1 when it failed.
    long (*write)(void* context, const short* samples, long frames);
    // Discards what was taken but not yet played.
    void (*drop)(void* context);
    void (*close)(void* context);
};

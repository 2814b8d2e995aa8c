#pragma once

#include "app/PcmSink.h"

typedef struct _snd_pcm snd_pcm_t;

// A playback stream on an ALSA device, written without blocking for longer
// than a tenth of a second at a time, so that whoever writes can look at an
// abort request between writes. A device that takes no samples for five
// seconds is given up, so a stalled device cannot hang the player.
class AlsaOutput {
public:
    AlsaOutput();
    ~AlsaOutput();

    AlsaOutput(const AlsaOutput&) = delete;
    AlsaOutput& operator=(const AlsaOutput&) = delete;

    bool open(const char* name);
    bool configure(int channels, int rate);
    long write(const short* samples, long frames);
    void drop();
    void close();

    // The sink that plays through this output.
    PcmSink sink();

private:
    snd_pcm_t* pcm;
    int channels;
    int stalledWaits;  // tenths of a second in a row without progress
};

/*
 * Adapts an ALSA playback stream to the PcmSink function table: each free function below casts the
 * context back to its AlsaOutput and forwards the call. Callers open a device, configure a format,
 * then write and drop; close resets everything. A channels value of 0 marks a stream with no
 * format set, and write refuses such a stream.
 */
#include "app/AlsaOutput.h"

#include <alsa/asoundlib.h>
#include <errno.h>

namespace {

// With 50 waits of 100 ms each, a device that takes nothing for 5 seconds makes write fail.
const int waitMilliseconds = 100;
const int stalledWaitLimit = 50;
// Passed to snd_pcm_set_params as the buffer latency (half a second), with ALSA resampling
// allowed.
const unsigned int latencyMicroseconds = 500000;

// ALSA reports every failed look-up on the error stream; the front end
// writes its own line when the device cannot be opened.
void quietErrorHandler(const char*, int, const char*, int, const char*, ...) {}

bool sinkOpen(void* context, const char* name) {
    return static_cast<AlsaOutput*>(context)->open(name);
}
bool sinkConfigure(void* context, int channels, int rate) {
    return static_cast<AlsaOutput*>(context)->configure(channels, rate);
}
long sinkWrite(void* context, const short* samples, long frames) {
    return static_cast<AlsaOutput*>(context)->write(samples, frames);
}
void sinkDrop(void* context) {
    static_cast<AlsaOutput*>(context)->drop();
}
void sinkClose(void* context) {
    static_cast<AlsaOutput*>(context)->close();
}

}  // namespace

AlsaOutput::AlsaOutput() : pcm(nullptr), channels(0), stalledWaits(0) {}

AlsaOutput::~AlsaOutput() {
    close();
}

bool AlsaOutput::open(const char* name) {
    close();
    snd_lib_error_set_handler(quietErrorHandler);
    // Non-blocking, so snd_pcm_writei returns -EAGAIN instead of hanging, and write bounds its own
    // wait with snd_pcm_wait.
    if (snd_pcm_open(&pcm, name, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        // Kept null after a failed open so that close and write leave the handle alone.
        pcm = nullptr;
        return false;
    }
    return true;
}

// A stream already playing in another format drops what it holds first.
bool AlsaOutput::configure(int newChannels, int rate) {
    if (pcm == nullptr) return false;
    if (channels != 0) snd_pcm_drop(pcm);
    // Cleared before set_params, so a failed call leaves write refusing until a later configure
    // succeeds.
    channels = 0;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, newChannels,
                           rate, 1, latencyMicroseconds) < 0) {
        return false;
    }
    channels = newChannels;
    return true;
}

long AlsaOutput::write(const short* samples, long frames) {
    if (pcm == nullptr || channels == 0) return -1;
    snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples, frames);
    if (written > 0) {
        stalledWaits = 0;
        return written;
    }
    // Example: the 50th empty wait in a row still returns 0; the 51st returns -1 and resets the
    // count for the next attempt.
    if (written == -EAGAIN || written == 0) {
        snd_pcm_wait(pcm, waitMilliseconds);
        if (++stalledWaits <= stalledWaitLimit) return 0;
        stalledWaits = 0;
        return -1;
    }
    // Other errors, such as an underrun, are recovered silently and reported as 0 so the caller
    // tries again.
    if (snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) return -1;
    return 0;
}

// The stream is prepared again at once, ready for the next write.
void AlsaOutput::drop() {
    if (pcm == nullptr) return;
    snd_pcm_drop(pcm);
    snd_pcm_prepare(pcm);
}

void AlsaOutput::close() {
    if (pcm != nullptr) snd_pcm_close(pcm);
    pcm = nullptr;
    channels = 0;
    stalledWaits = 0;
}

PcmSink AlsaOutput::sink() {
    // The table holds this, so it is usable only while this AlsaOutput lives.
    return PcmSink{this, sinkOpen, sinkConfigure, sinkWrite, sinkDrop, sinkClose};
}

#pragma once

#include <pthread.h>

#include "app/AlsaOutput.h"
#include "app/AudioRequest.h"
#include "app/PcmSink.h"

// The audio device the sound output writes to: requests are handed over
// without waiting and played one after another, without a gap, by a player
// thread of the device's own; whoever handed one over can wait until it has
// been played, and can abort it. The samples go to an ALSA device ("default"
// unless setOutputName chose another, such as "null" or a "file:" device)
// or to a sink a test put in place with setSink.
class AudioDevice {
public:
    static const unsigned long deviceVersion = 4;
    static const int queueSize = 2;  // requests waiting behind the one playing

    AudioDevice();
    ~AudioDevice();

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Applies to devices opened afterwards. Null restores the default.
    static void setOutputName(const char* name);
    static void setSink(const PcmSink* sink);

    // Unit 0 is the only unit; a version above deviceVersion is refused.
    // Nothing stays open when it fails.
    bool open(unsigned long unit, unsigned long version);
    // Aborts what is queued or playing, stops the player thread and closes
    // the output. Safe when called again or when open failed.
    void close();

    // Queues the request behind the ones handed over before it and returns
    // at once. A request that cannot be queued counts as played; one still
    // with the device is left as it is.
    void submit(AudioRequest* request);
    // Returns when the request has been played or aborted; at once when it
    // already has (or was never handed over).
    void wait(AudioRequest* request);
    // Discards the request whether it waits or plays; a following wait
    // returns promptly.
    void abort(AudioRequest* request);
    // Requests handed over and not yet played or aborted.
    int outstanding();

private:
    static void* playerThread(void* device);
    void playRequests();
    AudioRequest* nextRequest();
    void play(AudioRequest* request);
    bool abortRequested(AudioRequest* request);
    void finish(AudioRequest* request);
    bool isOutstanding(const AudioRequest* request) const;

    AlsaOutput alsa;
    PcmSink sink;
    bool isOpen;
    bool playerStarted;
    bool stopping;
    pthread_t player;
    pthread_mutex_t lock;
    pthread_cond_t changed;
    AudioRequest* queue[queueSize];
    int queued;
    AudioRequest* current;
    int channels;
    unsigned long rate;
};

/*
 * Plays requests on a player thread of its own, fed through a queue of at most queueSize entries.
 * submit appends to the queue; nextRequest takes the front entry and makes it current; play sends
 * its samples to the sink in pieces; finish marks it done. All access to the queue, current, state
 * and abortRequested happens under lock, and the one condition variable wakes both the waiters in
 * wait and the player in nextRequest. open starts the thread; close empties the queue, asks
 * current to stop and joins the thread.
 */
#include "app/AudioDevice.h"

#include <string.h>

namespace {

const char* const defaultOutputName = "default";
const int maxOutputName = 256;

// Shared by all devices and read only in open; the static setters take no lock.
char outputName[maxOutputName] = "default";
const PcmSink* testSink = nullptr;

// Frames handed to the sink in one call: small enough that an abort is
// noticed within a fraction of a second.
const long framesPerWrite = 4096;

}  // namespace

void AudioDevice::setOutputName(const char* name) {
    // A name needs room for its terminator, so a 256-character name falls back to the default.
    if (name == nullptr || strlen(name) >= sizeof(outputName)) name = defaultOutputName;
    strcpy(outputName, name);
}

void AudioDevice::setSink(const PcmSink* sink) {
    testSink = sink;
}

// The sink starts as the ALSA one, so close works on a device that was never opened.
AudioDevice::AudioDevice()
    : sink(alsa.sink()), isOpen(false), playerStarted(false), stopping(false), player(),
      queue(), queued(0), current(nullptr), channels(0), rate(0) {
    pthread_mutex_init(&lock, nullptr);
    pthread_cond_init(&changed, nullptr);
}

AudioDevice::~AudioDevice() {
    close();
    pthread_cond_destroy(&changed);
    pthread_mutex_destroy(&lock);
}

bool AudioDevice::open(unsigned long unit, unsigned long version) {
    if (isOpen || unit != 0 || version > deviceVersion) return false;
    // Copied at open, so a later setSink leaves an open device unchanged.
    sink = testSink != nullptr ? *testSink : alsa.sink();
    if (!sink.open(sink.context, outputName)) return false;
    isOpen = true;
    stopping = false;
    channels = 0;
    rate = 0;
    // When the thread cannot start, playerStarted is still false, so close skips the join and only
    // closes the sink.
    if (pthread_create(&player, nullptr, playerThread, this) != 0) {
        close();
        return false;
    }
    playerStarted = true;
    return true;
}

void AudioDevice::close() {
    if (!isOpen) return;
    pthread_mutex_lock(&lock);
    while (queued > 0) finish(queue[--queued]);
    // The playing request is finished by the player thread once play returns; here it is only
    // asked to stop between pieces.
    if (current != nullptr) current->abortRequested = true;
    stopping = true;
    pthread_cond_broadcast(&changed);
    pthread_mutex_unlock(&lock);
    // Joined outside the lock, because the player thread needs the lock to finish its request and
    // to see stopping.
    if (playerStarted) pthread_join(player, nullptr);
    playerStarted = false;
    sink.close(sink.context);
    isOpen = false;
}

void AudioDevice::submit(AudioRequest* request) {
    if (request == nullptr) return;
    pthread_mutex_lock(&lock);
    // A request still queued or playing is left as it is, so a repeated submit never queues it
    // twice.
    if (!isOutstanding(request)) {
        request->abortRequested = false;
        if (isOpen && !stopping && queued < queueSize) {
            request->state = AudioRequest::queued;
            queue[queued++] = request;
            pthread_cond_broadcast(&changed);
        } else {
            // Marked done so that a wait on it returns at once.
            request->state = AudioRequest::done;
        }
    }
    pthread_mutex_unlock(&lock);
}

void AudioDevice::wait(AudioRequest* request) {
    if (request == nullptr) return;
    pthread_mutex_lock(&lock);
    while (isOutstanding(request)) pthread_cond_wait(&changed, &lock);
    pthread_mutex_unlock(&lock);
}

void AudioDevice::abort(AudioRequest* request) {
    if (request == nullptr) return;
    pthread_mutex_lock(&lock);
    for (int i = 0; i < queued; i++) {
        if (queue[i] != request) continue;
        // Example: queue [A, B] with A aborted becomes [B], and queued goes from 2 to 1.
        memmove(&queue[i], &queue[i + 1], (queued - i - 1) * sizeof(queue[0]));
        queued--;
        finish(request);
        break;
    }
    if (request == current) request->abortRequested = true;
    pthread_mutex_unlock(&lock);
}

int AudioDevice::outstanding() {
    pthread_mutex_lock(&lock);
    int count = queued + (current != nullptr ? 1 : 0);
    pthread_mutex_unlock(&lock);
    return count;
}

void* AudioDevice::playerThread(void* device) {
    static_cast<AudioDevice*>(device)->playRequests();
    return nullptr;
}

void AudioDevice::playRequests() {
    AudioRequest* request;
    while ((request = nextRequest()) != nullptr) {
        play(request);
        pthread_mutex_lock(&lock);
        // Clearing current and finishing under one lock keeps outstanding from counting the
        // request twice or not at all.
        current = nullptr;
        finish(request);
        pthread_mutex_unlock(&lock);
    }
}

// Waits for the oldest queued request and makes it the one playing; null
// when the device closes.
AudioRequest* AudioDevice::nextRequest() {
    pthread_mutex_lock(&lock);
    while (queued == 0 && !stopping) pthread_cond_wait(&changed, &lock);
    AudioRequest* request = nullptr;
    // Once stopping is set, queued requests are not taken and null ends playRequests.
    if (queued > 0 && !stopping) {
        request = queue[0];
        memmove(&queue[0], &queue[1], (queued - 1) * sizeof(queue[0]));
        queued--;
        request->state = AudioRequest::playing;
        current = request;
    }
    pthread_mutex_unlock(&lock);
    return request;
}

// Writes the request's samples to the sink in pieces, looking for an abort
// between pieces. A request the sink cannot take ends early and counts as
// played, as a refused request does on any audio device.
void AudioDevice::play(AudioRequest* request) {
    // Any type other than typeStereo16 plays as mono.
    int requestChannels = request->type == AudioRequest::typeStereo16 ? 2 : 1;
    if (requestChannels != channels || request->frequency != rate) {
        // Reset first, so a failed configure forces another attempt on the next request; returning
        // here ends the request unplayed.
        channels = 0;
        if (!sink.configure(sink.context, requestChannels, static_cast<int>(request->frequency))) return;
        channels = requestChannels;
        rate = request->frequency;
    }
    const short* samples = static_cast<const short*>(request->data);
    if (samples == nullptr) return;
    // length counts bytes at 2 per sample: 9216 stereo bytes give 2304 frames, and any partial
    // frame at the end is dropped.
    long frames = static_cast<long>(request->length / (2 * channels));
    long played = 0;
    while (played < frames) {
        if (abortRequested(request)) {
            sink.drop(sink.context);
            return;
        }
        // Example: 10000 frames go out as 4096, 4096 and 1808.
        long piece = frames - played < framesPerWrite ? frames - played : framesPerWrite;
        long taken = sink.write(sink.context, samples + played * channels, piece);
        // A sink result of 0 only repeats the loop, since the sink has already waited.
        if (taken < 0) return;
        played += taken;
    }
}

bool AudioDevice::abortRequested(AudioRequest* request) {
    pthread_mutex_lock(&lock);
    // Read under the lock because abort and close set the flag from other threads.
    bool aborted = request->abortRequested;
    pthread_mutex_unlock(&lock);
    return aborted;
}

// Called with the lock held.
void AudioDevice::finish(AudioRequest* request) {
    request->state = AudioRequest::done;
    // Cleared so that a resubmitted request does not stop at once.
    request->abortRequested = false;
    pthread_cond_broadcast(&changed);
}

bool AudioDevice::isOutstanding(const AudioRequest* request) const {
    return request->state == AudioRequest::queued || request->state == AudioRequest::playing;
}

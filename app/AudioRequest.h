#pragma once

// One write request to the audio device: a block of 16-bit samples and how
// to play it. The sound output fills the fields; the device keeps its own
// bookkeeping in state and abortRequested, guarded by the device's lock.
class AudioRequest {
public:
    static const unsigned short commandWrite = 3;
    static const unsigned long typeMono16 = 1;    // 16-bit mono
    static const unsigned long typeStereo16 = 3;  // 16-bit stereo, left first
    static const long fullVolume = 0x10000;       // 1.0 in 16.16
    static const long centrePosition = 0x8000;    // 0.5 in 16.16

    enum State { idle, queued, playing, done };

    unsigned short version = 0;  // device version asked for when opening
    unsigned short command = 0;
    unsigned char flags = 0;
    void* data = nullptr;             // native-endian samples
    unsigned long length = 0;         // bytes
    unsigned long offset = 0;
    unsigned long type = 0;           // typeMono16 or typeStereo16
    unsigned long frequency = 0;      // samples per second
    long volume = 0;                  // 16.16; the device plays at full volume
    long position = 0;                // 16.16; the device plays centred
    AudioRequest* link = nullptr;     // the request handed over before this one

    State state = idle;
    bool abortRequested = false;
};

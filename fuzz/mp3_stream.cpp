// Plays arbitrary bytes as the soundtrack: the front end opens them, the
// decoder reads frame after frame until the stream ends or fails, and every
// block goes through the play buffers to a sound output that takes
// everything. Whatever the bytes, nothing may read or write outside a buffer.
// The device and the buffers are set up once, as main2 does, and reused.
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/AudioDevice.h"
#include "app/MpegDecoder.h"
#include "app/main.h"

namespace {

bool sinkOpen(void*, const char*) { return true; }
bool sinkConfigure(void*, int, int) { return true; }
long sinkWrite(void*, const short*, long frames) { return frames; }
void sinkDrop(void*) {}
void sinkClose(void*) {}

const PcmSink acceptEverything = {nullptr, sinkOpen, sinkConfigure, sinkWrite, sinkDrop, sinkClose};

const std::string& scratchFile() {
    static std::string path;
    if (path.empty()) {
        char pattern[] = "/tmp/mp3_stream.XXXXXX";
        char* dir = mkdtemp(pattern);
        if (dir == nullptr) abort();
        path = std::string(dir) + "/input.mp3";
        static std::string dirPath = dir;
        atexit([] {
            std::remove(path.c_str());
            rmdir(dirPath.c_str());
        });
    }
    return path;
}

bool setUpPlayback() {
    AudioDevice::setSink(&acceptEverything);
    if (!InitAHIDevice(0, 4)) return false;
    useAHIRequests();
    if (!allocatePlayBuffers()) return false;
    atexit(main2Exit);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // main2 names each file on the standard output; nobody reads it here.
    static FILE* quietOutput = std::freopen("/dev/null", "w", stdout);
    (void)quietOutput;
    const std::string& path = scratchFile();
    // A new file each time: rewriting one in place makes the file system
    // flush it to disk on every close.
    std::remove(path.c_str());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    static bool ready = setUpPlayback();
    if (!ready) abort();
    resetPlayBuffers();
    snd_eof = 0;
    output = 0;
    play(path.c_str(), nullptr);
    if (in_file != nullptr) {
        for (int frames = 0; frames < 10000 && decodeMPEGLoop() == 0; frames++) {
        }
        playExit();
    }
    return 0;
}
